#include "platform/qt/FontFamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace platform::qt {

QString FamilyName(const QString& family) {
    const QString name = family.trimmed();
    if (!name.endsWith(QLatin1Char(']'))) {
        return name;
    }
    const qsizetype open = name.lastIndexOf(QLatin1String(" ["));
    return open > 0 ? name.left(open) : name;
}

QStringList ScalableFamilyNames() {
    QStringList names;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
        if (QFontDatabase::isSmoothlyScalable(family)) {
            names.append(FamilyName(family));
        }
    }
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString DrawnFamilyName(const QString& face) {
    // As the drawing makes its fonts: the face asked for, matched as closely as the system can.
    QFont font(face);
    font.setStyleStrategy(QFont::PreferMatch);
    return FamilyName(QFontInfo(font).family());
}

}  // namespace platform::qt
