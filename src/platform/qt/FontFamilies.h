#pragma once

// The font families the user picks from, by the names users know them by. The font database
// names a family that two foundries supply as "Name [Foundry]"; the name alone selects the
// family, and it is what the program shows and stores.

#include <QString>
#include <QStringList>

namespace platform::qt {

// The family's name without a foundry in brackets.
QString FamilyName(const QString& family);
// The smoothly scalable families for Latin text, by name, each once, in alphabetical order.
QStringList ScalableFamilyNames();
// The family text of the face is drawn in: the face itself when the system has it, else the
// family the system puts in its place (a metric twin of a face from another system).
QString DrawnFamilyName(const QString& face);

}  // namespace platform::qt
