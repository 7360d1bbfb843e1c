#pragma once

// Writes the object list's table (the header and the rows) through the outline view's table
// writer: format 1 as text lines ended by CR LF, format 2 as an RTF document with one table of
// fully boxed cells. Window-free.

#include "explorer/model/ObjectList.h"
#include "platform/ByteStream.h"

namespace explorer {

// Tabs and line ends inside a cell become blanks, so that each row stays one line of as many
// cells as there are columns. False for another format.
bool WriteListTable(platform::ByteSink& sink, int format, const ListTable& table);

}  // namespace explorer
