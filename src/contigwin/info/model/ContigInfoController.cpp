/*
 * Turns the working contig into outline lines and carries the pane's commands back to the host.
 * The contig is fetched from the host at each use, not stored, because it may be null.
 * FollowChange and an accepted Edit both rebuild the outline through Fill, and the item data
 * written there is what Find on Sequence and SelectLinesWithItemId read later.
 */
#include "contigwin/info/model/ContigInfoController.h"

#include <string>

#include "contigwin/info/model/ContigInfoHost.h"
#include "contigwin/info/model/ContigOutline.h"
#include "platform/Message.h"
#include "records/contigwin/DocumentNotices.h"
#include "seqdialogs/model/FragmentProperties.h"
#include "sequencing/contig/KyContig.h"
#include "textview/model/LineParagraphs.h"
#include "textview/model/OutlineController.h"

namespace contigwin {

namespace {

// Item data of lines that name nothing.
constexpr std::intptr_t kPlainItemData = 0;

seqdialogs::FragmentProperties ReadContigProperties(const CKyContig& contig) {
    return {contig.m_name, contig.m_comment, seqdialogs::JoinCommentLines(contig.m_strings)};
}

// Splits the comment text that ReadContigProperties joined, so the dialog can edit the lines as
// one text.
void ApplyContigProperties(CKyContig& contig, const seqdialogs::FragmentProperties& properties) {
    contig.m_name = properties.name;
    contig.m_comment = properties.description;
    contig.m_strings = seqdialogs::SplitCommentText(properties.comment);
}

}  // namespace

void ContigInfoController::FollowChange() {
    // Fill closes every folder, so it runs inside RefillKeepingPlace, which brings the user's
    // place back.
    outline_.RefillKeepingPlace([this] { Fill(); });
}

void ContigInfoController::Fill() {
    // Emptied before the null check, so that a window without a contig doesn't go on showing the
    // old lines.
    outline_.Reset();
    const CKyContig* contig = host_.GetContig();
    if (contig != nullptr) {
        try {
            CXTVOutputContStream out(outline_);
            out.SetEditAction([this] { EditProperties(); });
            out.WriteContig(*contig, host_.GetSources());
        } catch (const textview::CResourceException&) {
            // A line that could not be made: the pane stays empty until the next fill.
            outline_.Reset();
        }
    }
    outline_.CollapseAll();
}

bool ContigInfoController::CanEditProperties() const {
    return host_.IsEditable();
}

void ContigInfoController::EditProperties() {
    CKyContig* contig = host_.GetContig();
    if (!host_.IsEditable() || contig == nullptr)
        return;
    const std::optional<seqdialogs::FragmentProperties> accepted =
        host_.AskProperties(ReadContigProperties(*contig));
    if (!accepted)
        return;
    // The contig takes the values before PropertiesEdited, because the host is told of a change
    // already made.
    ApplyContigProperties(*contig, *accepted);
    host_.PropertiesEdited();
    Fill();
}

bool ContigInfoController::CanFindOnSequence() const {
    const textview::CParagraph* paragraph = outline_.CaretParagraph();
    // The heading's -1 is not 0 either, so it enables the command just as a read's id does.
    return paragraph != nullptr && paragraph->GetItemData() != kPlainItemData;
}

void ContigInfoController::FindOnSequence() {
    const textview::CParagraph* paragraph = outline_.CaretParagraph();
    platform::MessageSink* frame = host_.GetFrame();
    if (paragraph == nullptr || frame == nullptr)
        return;
    const notices::PaneItemNotice notice{0, static_cast<std::int32_t>(paragraph->GetItemData())};
    frame->Send({notices::kObjectChange, notices::kPaneItem, notice});
}

void ContigInfoController::SelectLinesWithItemId(std::int32_t id) {
    textview::OutlineList& list = outline_.List();
    for (int index = 0; index < list.GetCount(); ++index) {
        const textview::CParagraph* paragraph = list.GetItemParagraph(index);
        // Lines that don't match are deselected in the same pass; an id of 0 would select every
        // shown plain line.
        list.SetCurSel(index, paragraph != nullptr && paragraph->GetItemData() == id);
    }
}

}  // namespace contigwin
