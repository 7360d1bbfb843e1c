#pragma once

// Writes outline content and tables as plain text or RTF to a byte sink. Line feeds in the text
// become CR LF in the output; in RTF, backslash and braces are escaped. The record owns nothing:
// its user fills in the sink, the format and the selection flag, then calls Begin, the line and
// table operations, and End.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ByteStream.h"

namespace textview {

struct CTVWriter {
    enum Format : std::int16_t { plainText = 1, rtf = 2 };
    // Row kinds of WriteTable.
    enum RowKind { headerRow = 1, blockRow = 2 };

    platform::ByteSink* m_file = nullptr;
    std::int16_t m_format = plainText;  // any other value writes nothing
    std::int32_t m_selectionOnly = 0;   // nonzero: unselected paragraphs skip themselves

    // The bytes as they are, each line end (LF, or CR LF) written as CR LF.
    void Write(std::string_view text);
    // The bytes up to the first zero byte, with a backslash before each backslash and brace and
    // each line end (LF, or CR LF) written as CR LF.
    void WriteEscaped(std::string_view text);

    // RTF: the document header.
    void Begin();
    // A paragraph line (folder captions, reference lines).
    void Line(std::string_view text, int level);
    // A text line, in the fixed font when `fixed` is set.
    void FixedLine(std::string_view text, int level, bool fixed);
    // A table: one format character per column (">" right, "|" centred, others left), a grid
    // style (false: every cell boxed), the rows' texts with cells separated by tabs and one kind
    // per row (headerRow, blockRow or plain).
    void WriteTable(std::string_view columnFormat, bool gridStyle, int level,
                    const std::vector<std::string_view>& rows, const std::vector<int>& kinds);
    // RTF: the closing brace.
    void End();

private:
    bool IsPlain() const { return m_file != nullptr && m_format == plainText; }
    bool IsRtf() const { return m_file != nullptr && m_format == rtf; }
    void Put(std::string_view bytes);
    void Indent(std::string_view unit, int level);
};

}  // namespace textview
