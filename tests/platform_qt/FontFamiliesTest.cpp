// Font families by the names users know them by: a foundry the font database adds in brackets
// is dropped, and the list of scalable families holds each name once, in order.

#include "platform/qt/FontFamilies.h"

#include <gtest/gtest.h>

namespace {

using platform::qt::FamilyName;

TEST(FontFamilies, ANameLosesOnlyAFoundryInBracketsAtItsEnd) {
    struct Case {
        const char* family;
        const char* name;
    };
    const Case cases[] = {
        {"C059 [UKWN]", "C059"},
        {"DejaVu Sans", "DejaVu Sans"},
        {"Nimbus Mono PS [URW]", "Nimbus Mono PS"},
        {"[Odd]", "[Odd]"},
        {"Odd [1] Face", "Odd [1] Face"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FamilyName(QString::fromLatin1(c.family)), QString::fromLatin1(c.name))
            << c.family;
    }
}

TEST(FontFamilies, TheScalableFamiliesAreNamedOnceEachInOrder) {
    const QStringList names = platform::qt::ScalableFamilyNames();
    for (const QString& name : names) {
        EXPECT_EQ(FamilyName(name), name) << name.toStdString();
    }
    QStringList unique = names;
    EXPECT_EQ(unique.removeDuplicates(), 0);
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(sorted, names);
}

}  // namespace
