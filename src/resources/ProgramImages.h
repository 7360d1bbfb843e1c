#pragma once

// The program's pictures by name: the images of its commands and objects, its own icon, its
// cursors and the frames of its assembly animation. Each is an SVG drawn for the program and
// compiled in; where the desktop names a standard icon for the same action (open, save, print,
// copy...), the desktop theme's icon is taken and the program's own stands in when the theme
// has none.

#include <QByteArray>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <string_view>
#include <vector>

namespace resources {

// The resource path of the program's own image of the name (":/quorvane/images/<name>.svg").
QString ImagePath(std::string_view name);
// Whether the program has an image of the name.
bool HasImage(std::string_view name);
// The image of the name: the theme's standard icon where one exists, else the program's own;
// a null icon for a name the program has no image of (a standard action the program draws no
// image for shows the theme's icon alone, and none when the theme has none).
QIcon ProgramImage(std::string_view name);
// The program's own image, never the theme's.
QIcon OwnImage(std::string_view name);
// The SVG text of the program's own image; empty for a name it has no image of.
QByteArray ImageSource(std::string_view name);
// The program's own image drawn at the size; a null image for a name it has no image of.
QImage RenderImage(std::string_view name, QSize size);
// The freedesktop name of the standard icon the image stands for, empty when there is none.
std::string_view ThemeNameOf(std::string_view name);

// The program's icon ("quorvane").
QIcon ProgramIcon();

// The program's own cursors: sizing a grid's column or row at its boundary, and selecting a
// whole column or row from its header.
enum class ProgramCursor { sizeColumn, sizeRow, selectColumn, selectRow };
// The cursor; the system's arrow when its picture cannot be made.
QCursor MakeCursor(ProgramCursor cursor);

// The frames of the animation that plays while an assembly runs, in order, at their own size.
std::vector<QPixmap> AssemblyAnimationFrames();

}  // namespace resources
