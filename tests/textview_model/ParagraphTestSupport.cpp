/*
 * Turns fake lists and paragraphs into plain strings that tests can compare whole: folders appear
 * by their captions, selected rows carry a star, and a paragraph's written form is caught in an
 * in-memory sink.
 */
#include "tests/textview_model/ParagraphTestSupport.h"

#include "platform/StringSink.h"
#include "textview/model/LineParagraphs.h"

using textview::CTVWriter;

namespace textview_test {

std::vector<std::string> FakeList::Texts() const {
    std::vector<std::string> out;
    for (const textview::CParagraph* p : items) {
        // For a folder the caption is taken in place of GetText().
        const auto* folder = dynamic_cast<const textview::CFolderPar*>(p);
        out.push_back(folder != nullptr ? folder->GetCaption() : p->GetText());
    }
    return out;
}

std::vector<std::string> FakeOutlineList::Shown() const {
    std::vector<std::string> out = items.Texts();
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (items.selected[i] != 0)
            out[i] += "*";
    }
    return out;
}

std::string WritePlain(textview::CParagraph& paragraph, bool selectionOnly) {
    platform::StringSink sink;
    CTVWriter writer;
    writer.m_file = &sink;
    writer.m_format = CTVWriter::plainText;
    writer.m_selectionOnly = selectionOnly ? 1 : 0;
    paragraph.Write(writer);
    return sink.text;
}

}  // namespace textview_test
