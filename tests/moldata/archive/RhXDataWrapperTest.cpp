/*
 * Checks that archive text from a newer program, with class names and trailing words this one does
 * not know, survives being read and written again. Each test turns a short text into archive form
 * with Crlf, reads it into a Container or a Keeping, and then inspects the object, writes it back,
 * or does both. Unknown data lands in wrapper objects or in an m_xdata member, and the writer
 * takes it from there. The last test covers preserved data that must be refused with an exception.
 * The test classes have to be registered before the first read.
 */
#include "moldata/archive/RhXDataWrapper.h"

#include <gtest/gtest.h>

#include <string>

#include "moldata/archive/RhArchive.h"
#include "moldata/archive/RhArchiveException.h"
#include "tests/moldata/archive/ArchiveTestClasses.h"

namespace {

using namespace archive_test;

class RhXDataWrapperTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so all tests share one registration.
    static void SetUpTestSuite() { RegisterTestClasses(); }
};

// Reads a Container and writes it again.
std::string Rewrite(const std::string& text) {
    // Starts from a fresh Container, so whatever Write emits for it must have come through Read.
    Container c;
    Read(text, c);
    return Write(c);
}

TEST_F(RhXDataWrapperTest, NewerDataWritesBackByteForByte) {
    struct Case {
        const char* what;
        std::string text;
    };
    // A Container holds a list, a pointer to anything and a pointer to a group, in that order;
    // "null" fills an empty pointer. Words after "end" belong to the object around the one just
    // closed: in the second case "m1" and the Mark after it are MiddleGroup's, "o1" and "o2"
    // OuterGroup's.
    const Case cases[] = {
        {"unknown class where no class is expected",
         "\nobj|Container"
         "\nobj|Object*|0"
         "\nend"
         "\nobj|FutureThing|1|two|3.5"
         "\nobj|Mark|4|x"
         "\nend|after"
         "\nnull"
         "\nend"
         "\nnull"
         "\nend"},
        {"unknown classes derived from a wrapped class, in a list",
         "\nobj|Container"
         "\nobj|Object*|2"
         "\nobj|OuterGroup"
         "\nobj|MiddleGroup"
         "\nobj|Group|7"
         "\nobj|String*|1|line"
         "\nend"
         "\nend|m1"
         "\nobj|Mark|1|x"
         "\nend"
         "\nend|o1|o2"
         "\nend"
         "\nobj|Group|8"
         "\nobj|String*|0"
         "\nend"
         "\nend"
         "\nend"
         "\nnull"
         "\nnull"
         "\nend"},
        {"a version mark inside an unknown object",
         "\nobj|Container"
         "\nobj|Object*|0"
         "\nend"
         "\nobj|Versioned"
         "\nver|3|payload"
         "\nend"
         "\nnull"
         "\nend"},
    };
    for (const Case& c : cases) {
        const std::string text = Crlf(c.text);
        EXPECT_EQ(Rewrite(text), text) << c.what;
    }
}

TEST_F(RhXDataWrapperTest, WrappedClassNamesIgnoreCase) {
    Container read;
    Read(Crlf("\nobj|Container\nobj|Object*|1\nobj|group|2\nobj|String*|0\nend\nend\nend"
              "\nnull\nnull\nend"),
         read);
    ASSERT_EQ(read.groups.size(), 1u);
    // The name comes from the registered class, not from the "group" spelled in the text.
    EXPECT_EQ(read.groups[0]->GetRuntimeClass().className, "Group");
    EXPECT_EQ(read.groups[0]->kind, 2);
}

TEST_F(RhXDataWrapperTest, WrapperObjectsReadTheirKnownPart) {
    const std::string text = Crlf(
        "\nobj|Container"
        "\nobj|Object*|1"
        "\nobj|OuterGroup"
        "\nobj|Group|7"
        "\nobj|String*|2|a|b"
        "\nend|appended by a newer Group"
        "\nend|o1|o2"
        "\nend"
        "\nend"
        "\nobj|Unknown|1"
        "\nend"
        "\nobj|Wrapped"
        "\nobj|Group|9"
        "\nobj|String*|0"
        "\nend"
        "\nend|w"
        "\nend"
        "\nend");
    Container c;
    Read(text, c);
    ASSERT_EQ(c.groups.size(), 1u);
    // The list element is usable as a plain group and is also a wrapper; the cast gives null if
    // the layer around it was dropped. The list keeps ownership.
    auto* wrapper = dynamic_cast<Group_wrapper*>(c.groups[0].get());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->kind, 7);
    EXPECT_EQ(wrapper->lines, (std::vector<std::string>{"a", "b"}));
    // One, although the outer layer carries the two words "o1" and "o2".
    EXPECT_EQ(wrapper->m_xdata.count(), 1);
    auto* keeper = dynamic_cast<CRhXDataWrapper*>(c.anything.get());
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->count(), 1);
    ASSERT_NE(c.oneGroup, nullptr);
    EXPECT_EQ(c.oneGroup->kind, 9);

    // Members a newer program appended inside the known class are not kept; the outer layer
    // of a list element is. A pointer that expects the wrapped class writes it without layers.
    const std::string expected = Crlf(
        "\nobj|Container"
        "\nobj|Object*|1"
        "\nobj|OuterGroup"
        "\nobj|Group|7"
        "\nobj|String*|2|a|b"
        "\nend"
        "\nend|o1|o2"
        "\nend"
        "\nend"
        "\nobj|Unknown|1"
        "\nend"
        "\nobj|Group|9"
        "\nobj|String*|0"
        "\nend"
        "\nend"
        "\nend");
    // Differs from the input in two places: the words appended inside Group 7 are gone, and Group
    // 9 has lost its Wrapped layer together with "w".
    EXPECT_EQ(Write(c), expected);
}

TEST_F(RhXDataWrapperTest, TrailingMembersAreKeptAndCopied) {
    const std::string text = Crlf(
        "\nobj|Keeping|5|name|newer word"
        "\nobj|Mark|1|x"
        "\nend"
        "\nnull"
        "\nend");
    Keeping k;
    Read(text, k);
    EXPECT_EQ(k.value, 5);
    // The word "newer word", the whole Mark object and the null count as one each; Mark's own
    // members add nothing.
    EXPECT_EQ(k.m_xdata.count(), 3);
    EXPECT_EQ(Write(k), text);

    // This object is never read. Its known members are set by hand because Copy is called on the
    // extra data alone, so the matching output shows that the copy carries all three items.
    Keeping copy;
    copy.value = 5;
    copy.name = "name";
    copy.m_xdata.Copy(k.m_xdata);
    EXPECT_EQ(Write(copy), text);

    // Filled from elsewhere: nothing extra is written; cleared likewise.
    k.m_xdata.Reset();
    EXPECT_EQ(k.m_xdata.count(), 0);
    EXPECT_EQ(Write(k), Crlf("\nobj|Keeping|5|name\nend"));
    k.m_xdata.Invalidate();
    // An invalidated store reports -1 and an emptied one 0, yet both write only the known members.
    EXPECT_EQ(k.m_xdata.count(), -1);
    EXPECT_EQ(Write(k), Crlf("\nobj|Keeping|5|name\nend"));
}

TEST_F(RhXDataWrapperTest, LongWordsComeBackEscaped) {
    const std::string long30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    // The prefix gives the length of the word behind it: 26 letters and 4 digits make 30. Both
    // spellings are written without the prefix, so here the output can differ from the input.
    const std::string raw = Crlf("\nobj|Keeping|1|n|\\30:" + long30 + "\nend");
    const std::string escaped = Crlf("\nobj|Keeping|1|n|" + long30 + "\nend");
    Keeping fromRaw;
    Read(raw, fromRaw);
    EXPECT_EQ(Write(fromRaw), escaped);
    Keeping fromEscaped;
    Read(escaped, fromEscaped);
    EXPECT_EQ(Write(fromEscaped), escaped);
}

TEST_F(RhXDataWrapperTest, ErrorsInPreservedData) {
    struct Case {
        const char* what;
        std::string text;
        int cause;
        std::string detail;
    };
    // The detail is the offending tag or a message, and is empty when the data simply ends.
    const Case cases[] = {
        {"a reference among trailing members", "\nobj|Keeping|1|n\nref|0\nend", 21, "ref"},
        {"a definition inside an unknown object",
         "\nobj|Container\nobj|Object*|0\nend\nobj|Future\ndef|0\nend\nnull\nend", 21, "def"},
        {"a version mark without its word", "\nobj|Keeping|1|n\nver\nend", 21,
         "VER tag without version"},
        {"data ending inside an unknown object",
         "\nobj|Container\nobj|Object*|0\nend\nobj|Future|1\nobj|Mark", 1, ""},
        {"data ending among trailing members", "\nobj|Keeping|1|n|x", 1, ""},
        {"a wrapper layer not followed by obj",
         "\nobj|Container\nobj|Object*|1\nobj|Outer\nnull\nend\nend\nnull\nnull\nend", 6, "null"},
    };
    for (const Case& c : cases) {
        try {
            // New targets for each case, so a read that failed halfway leaves nothing behind for
            // the next one.
            Container container;
            Keeping keeping;
            const std::string text = Crlf(c.text);
            // The class named in the text picks the target, so a new case for Keeping needs no
            // extra field.
            if (text.find("Keeping") != std::string::npos) {
                Read(text, keeping);
            } else {
                Read(text, container);
            }
            // Reached only if the read did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.what << " loaded";
        } catch (const CRhArchiveException& e) {
            EXPECT_EQ(e.cause(), c.cause) << c.what;
            EXPECT_EQ(e.detail(), c.detail) << c.what;
        }
    }
}

}  // namespace
