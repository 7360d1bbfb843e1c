/*
 * Checks the archive's text format and its errors by writing to and reading from memory files and
 * comparing the results with literal bytes, member values or exception causes. Literal texts with
 * plain line feeds go through Crlf first, because the stored form ends its lines with CR LF. The
 * error tables run through Load, which turns either archive exception into an Outcome; Root,
 * Pointer, SharedList and Member supply the reading step for it. The fixture registers the test
 * classes before the first case, since both writing by class and reading by pointer need their
 * names.
 */
#include "moldata/archive/RhArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "moldata/archive/RhArchiveException.h"
#include "moldata/archive/RhTokenizerException.h"
#include "tests/moldata/archive/ArchiveTestClasses.h"

namespace {

using namespace archive_test;
using platform::MemFile;

class RhArchiveTest : public ::testing::Test {
protected:
    // Runs once before the first case of the suite. Without it Write would find no stored name for
    // the root object's class.
    static void SetUpTestSuite() { RegisterTestClasses(); }

    // The values are picked for their stored forms: the bar in the label has to be escaped, and
    // the 24 letters are long enough to be stored as a raw block.
    static Spot ExampleSpot() {
        Spot spot;
        spot.number = 12;
        spot.label = "a|b";
        spot.count = 7;
        spot.letters = "ABCDEFGHIJKLMNOPQRSTUVWX";
        spot.weight = 2.5;
        return spot;
    }
};

// Spot exchanges its Mark base first, so a whole Mark object stands nested inside it, and the
// members 7, letters and 2.5 follow the inner end on the same line. The bar of "a|b" is stored as
// backslash v, and the long text carries its length in front, \24:, so its characters need no
// escapes.
const std::string spotText = Crlf(
    "\nobj|Spot"
    "\nobj|Mark|12|a\\vb"
    "\nend|7|\\24:ABCDEFGHIJKLMNOPQRSTUVWX|2.5"
    "\nend");

// Writing and reading are each held against the same literal text, so an error that the writer and
// the reader share cannot cancel itself out as it could in a round trip.
TEST_F(RhArchiveTest, FirstWorkedExampleByteForByte) {
    Spot spot = ExampleSpot();
    EXPECT_EQ(Write(spot), spotText);

    Spot read;
    Read(spotText, read);
    EXPECT_EQ(read.number, 12);
    EXPECT_EQ(read.label, "a|b");
    EXPECT_EQ(read.count, 7);
    EXPECT_EQ(read.letters, "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(read.weight, 2.5);
}

TEST_F(RhArchiveTest, SecondWorkedExampleSharesObjects) {
    auto spot = std::make_shared<Spot>(ExampleSpot());
    // Two slots hold the same object. The first is stored as def|0 with the object after it, the
    // second as ref|0 alone, and the empty slot as null.
    CRhArchive::SharedObjectList list{spot, spot, nullptr};
    MemFile file;
    {
        CRhArchive ar(file, CRhArchive::store);
        ar.XObList(list, CRhArchive::shared, nullptr);
    }
    const std::string expected = Crlf(
        "\nobj|Object*|3"
        "\ndef|0"
        "\nobj|Spot"
        "\nobj|Mark|12|a\\vb"
        "\nend|7|\\24:ABCDEFGHIJKLMNOPQRSTUVWX|2.5"
        "\nend"
        "\nref|0"
        "\nnull"
        "\nend");
    EXPECT_EQ(std::string(file.Data().begin(), file.Data().end()), expected);

    // Writing left the position at the end of the data, so the file is rewound before the second
    // archive loads from it.
    file.SeekToBegin();
    CRhArchive in(file, CRhArchive::load);
    CRhArchive::SharedObjectList read;
    in.XObList(read, CRhArchive::shared, nullptr);
    ASSERT_EQ(read.size(), 3u);
    // Compares the pointers, not the contents: two equal copies of the Spot would fail here.
    EXPECT_EQ(read[0], read[1]);
    EXPECT_EQ(read[2], nullptr);
    auto* first = dynamic_cast<Spot*>(read[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->letters, "ABCDEFGHIJKLMNOPQRSTUVWX");
}

TEST_F(RhArchiveTest, ToleratesLineEndsAndIndentation) {
    // A line end after the root's "end" is never read; indentation after a line end is skipped.
    const std::string text = Crlf(
        "\n\n\tobj|Spot"
        "\n  obj|Mark|12|a\\vb"
        "\n\tend|7|\\24:ABCDEFGHIJKLMNOPQRSTUVWX|2.5"
        "\nend\n");
    Spot read;
    Read(text, read);
    EXPECT_EQ(read.weight, 2.5);
    // Bare line feeds read as well as CR LF.
    std::string lf = spotText;
    std::erase(lf, '\r');
    Read(lf, read);
    EXPECT_EQ(read.count, 7);
}

// Fills the members with values at the edge of what they hold (-32768, 65535, 4294967295, -128,
// 255), texts with bars, backslashes and line ends, null pointers among real ones, and derived
// objects behind base pointers. The truncation and later-member cases use it too.
Holder RichHolder() {
    Holder h;
    h.i32 = -2000000000;
    h.u32 = 4294967295u;
    h.i16 = -32768;
    h.u16 = 65535;
    h.c = -128;
    h.byte = 255;
    h.flag = true;
    h.number = 3.14159;
    h.single = 1.5e-20f;
    h.text = "line one\r\nline two | with \\ and a long tail";
    h.bytes = {0, 1, 2, '|', '\r', '\n', 255};
    h.ints = {1, -2, 3};
    h.doubles = {0.5, -1e-10, 1e+20};
    h.strings = {"", "a", "bb|b"};
    h.stringArray = {"x", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
    h.words = {0, 65535};
    h.dwords = {4294967295u, 7};
    h.stringMap = {{"k1", "v1"}, {"", "empty key"}};
    h.objectMap["first"] = std::make_unique<Mark>();
    h.objectMap["none"] = nullptr;
    h.spot = std::make_unique<Spot>();
    h.spot->letters = "spot";
    // Built as a Spot so that count can be set before the pointer moves into `any`, which knows it
    // just as a CObject.
    auto nested = std::make_unique<Spot>();
    nested->count = 99;
    h.any = std::move(nested);
    h.objects.push_back(std::make_unique<Mark>());
    h.objects.push_back(nullptr);
    h.objects.push_back(std::make_unique<LongNamed>());
    h.marks.push_back(std::make_unique<Spot>());
    h.marks.push_back(std::make_unique<Mark>());
    h.array.push_back(nullptr);
    h.array.push_back(std::make_unique<Mark>());
    // Differs from the default -5, so a reader that skipped this last member would be noticed.
    h.later = 1234;
    return h;
}

TEST_F(RhArchiveTest, RoundTripOfEveryMemberKind) {
    Holder h = RichHolder();
    const std::string bytes = Write(h);
    Holder r;
    Read(bytes, r);
    EXPECT_EQ(r.i32, h.i32);
    EXPECT_EQ(r.u32, h.u32);
    EXPECT_EQ(r.i16, h.i16);
    EXPECT_EQ(r.u16, h.u16);
    EXPECT_EQ(r.c, h.c);
    EXPECT_EQ(r.byte, h.byte);
    EXPECT_EQ(r.flag, h.flag);
    // These two are compared within a few units in the last place, because the value passes
    // through decimal text; the array of doubles below has to match exactly.
    EXPECT_DOUBLE_EQ(r.number, 3.14159);
    EXPECT_FLOAT_EQ(r.single, 1.5e-20f);
    EXPECT_EQ(r.text, h.text);
    EXPECT_EQ(r.bytes, h.bytes);
    EXPECT_EQ(r.ints, h.ints);
    EXPECT_EQ(r.doubles, h.doubles);
    EXPECT_EQ(r.strings, h.strings);
    EXPECT_EQ(r.stringArray, h.stringArray);
    EXPECT_EQ(r.words, h.words);
    EXPECT_EQ(r.dwords, h.dwords);
    EXPECT_EQ(r.stringMap, h.stringMap);
    // The size is checked before the lookups, because operator[] would itself add a missing key
    // with a null pointer.
    ASSERT_EQ(r.objectMap.size(), 2u);
    EXPECT_NE(dynamic_cast<Mark*>(r.objectMap["first"].get()), nullptr);
    EXPECT_EQ(r.objectMap["none"], nullptr);
    ASSERT_NE(r.spot, nullptr);
    EXPECT_EQ(r.spot->letters, "spot");
    auto* any = dynamic_cast<Spot*>(r.any.get());
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->count, 99);
    ASSERT_EQ(r.objects.size(), 3u);
    EXPECT_EQ(r.objects[0]->GetRuntimeClass().className, "Mark");
    EXPECT_EQ(r.objects[1], nullptr);
    // The runtime class gives the C++ name, while the bytes hold the longer registered one.
    EXPECT_EQ(r.objects[2]->GetRuntimeClass().className, "LongNamed");
    ASSERT_EQ(r.marks.size(), 2u);
    EXPECT_EQ(r.marks[0]->GetRuntimeClass().className, "Spot");
    ASSERT_EQ(r.array.size(), 2u);
    EXPECT_EQ(r.array[0], nullptr);
    EXPECT_EQ(r.later, 1234);
    // Writing what was read gives the same bytes.
    EXPECT_EQ(Write(r), bytes);
    // A long class name stands as a raw block.
    EXPECT_NE(bytes.find("obj|\\30:LongNamedTestClassOfTheArchive"), std::string::npos);
}

// Moves one object between two layouts of the same class, in both directions: Holder ends with
// `later`, and OldHolder stops just before it.
TEST_F(RhArchiveTest, MembersAddedLater) {
    Holder h = RichHolder();
    // An older program skips the member it does not know.
    const std::string newer = Write(h);
    OldHolder old;
    {
        MemFile file(newer.data(), newer.size());
        CRhArchive ar(file, CRhArchive::load);
        // The name is given explicitly because OldHolder is registered under its own name;
        // XObjectByClass would expect that label and refuse the text. The word 1234 is left over
        // after the last known member, and the reader passes over it up to the object's end.
        ar.XObject(old, "Holder");
    }
    EXPECT_EQ(old.stringMap, h.stringMap);
    ASSERT_EQ(old.marks.size(), 2u);

    // A newer program reads an older file and keeps the default.
    MemFile file;
    {
        CRhArchive ar(file, CRhArchive::store);
        // Written under the label Holder again, but through OldHolder's Exchange, so the text ends
        // without a word for `later`.
        ar.XObject(old, "Holder");
    }
    file.SeekToBegin();
    Holder fresh;
    CRhArchive ar(file, CRhArchive::load);
    ar.XObject(fresh, "Holder");
    // Holder's Exchange asks IsEndOfObject before it reads `later`. Here the end comes at once, so
    // the value set at construction stays.
    EXPECT_EQ(fresh.later, -5);
    EXPECT_EQ(fresh.dwords, h.dwords);
}

// Extra content stands after the known members of both Mark and Spot. The skip has to follow the
// nesting: the first end closes Object*, the second closes Unknown, and just the third closes
// Mark, after which Spot's 7 follows. The class Unknown needs no registration, and the bar inside
// the raw block \3:x|y belongs to its three characters and starts no new word.
TEST_F(RhArchiveTest, SkipsTrailingWordsAndObjects) {
    const std::string text = Crlf(
        "\nobj|Spot"
        "\nobj|Mark|12|a\\vb|extra|\\3:x|y"
        "\nobj|Unknown|1"
        "\nobj|Object*|1"
        "\nnull"
        "\nend"
        "\nend"
        "\nend|7|\\24:ABCDEFGHIJKLMNOPQRSTUVWX|2.5|more"
        "\nobj|Mark|1|2"
        "\nend"
        "\nend");
    Spot read;
    Read(text, read);
    EXPECT_EQ(read.label, "a|b");
    EXPECT_EQ(read.weight, 2.5);
}

// A pointer read looks the class up by the stored name, and "spot" finds Spot. A read into an
// existing object compares the label with the registered name exactly, so the same text fails with
// the found and the expected name as the detail, "spot/Spot".
TEST_F(RhArchiveTest, RegistryLookupIgnoresCaseButEmbeddedNamesDoNot) {
    auto obj = ReadPointer(Crlf("\nobj|spot\nobj|Mark|1|x\nend|2|y|3\nend"));
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetRuntimeClass().className, "Spot");

    Spot spot;
    try {
        Read(Crlf("\nobj|spot\nobj|Mark|1|x\nend|2|y|3\nend"), spot);
        ADD_FAILURE() << "lower-case embedded name was accepted";
    } catch (const CRhArchiveException& e) {
        EXPECT_EQ(e.cause(), CRhArchiveException::badLabel);
        EXPECT_EQ(e.detail(), "spot/Spot");
    }
}

// The target already holds elements before the read. The two double words stay in front of the
// three read ones, and string lists append in the same way. String arrays drop their three old
// elements for the two read, so code that loads one into a used object gets just the stored
// content.
TEST_F(RhArchiveTest, DWordArraysAppendAndStringArraysReplace) {
    Holder h;
    h.dwords = {1, 2, 3};
    h.stringArray = {"a", "b"};
    h.strings = {"s"};
    const std::string bytes = Write(h);
    Holder r;
    r.dwords = {10, 20};
    r.stringArray = {"old1", "old2", "old3"};
    r.strings = {"kept"};
    Read(bytes, r);
    EXPECT_EQ(r.dwords, (std::vector<std::uint32_t>{10, 20, 1, 2, 3}));
    EXPECT_EQ(r.stringArray, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r.strings, (std::vector<std::string>{"kept", "s"}));
}

// An array of doubles accepts both headers, Number* and Integer*, and also a word without a point
// under Number*. The second read goes into the used vector and gives {1, 3}, so XArray replaces
// what was there.
TEST_F(RhArchiveTest, NumberArraysAcceptIntegerHeaders) {
    const std::string text = Crlf("\nobj|Number*|2|1|2.5\nend");
    MemFile file(text.data(), text.size());
    std::vector<double> values;
    CRhArchive(file, CRhArchive::load).XArray(values);
    EXPECT_EQ(values, (std::vector<double>{1, 2.5}));
    const std::string ints = Crlf("\nobj|Integer*|2|1|3\nend");
    MemFile file2(ints.data(), ints.size());
    CRhArchive(file2, CRhArchive::load).XArray(values);
    EXPECT_EQ(values, (std::vector<double>{1, 3}));
}

// Reads `text` with `read`; returns the archive exception, or fails the test.
struct Outcome {
    // Both codes stay at -1 when nothing was thrown. At most one of them is set, because one load
    // ends with at most one exception.
    int cause = -1;
    std::string detail;
    std::string message;
    int lexical = -1;
};

// The text is taken as it stands, so callers with plain line feeds apply Crlf themselves. Just the
// archive's two exceptions are caught; another type passes on to the test framework, which fails
// the case.
Outcome Load(const std::string& text, const std::function<void(CRhArchive&)>& read) {
    MemFile file(text.data(), text.size());
    CRhArchive ar(file, CRhArchive::load);
    Outcome out;
    try {
        read(ar);
    } catch (const CRhArchiveException& e) {
        out.cause = e.cause();
        out.detail = e.detail();
        out.message = e.GetErrorMessage();
    } catch (const CRhTokenizerException& e) {
        out.lexical = e.code();
        out.message = e.GetErrorMessage();
    }
    return out;
}

// Takes the expected label apart from T, so a row can ask for a name that the text does not carry,
// as "wrong root class" does. The pointer is captured without a copy of its characters, so the
// name has to outlive the returned function; string literals do.
template <class T>
std::function<void(CRhArchive&)> Root(const char* name) {
    return [name](CRhArchive& ar) {
        T obj;
        ar.XObject(obj, name);
    };
}

// A null `expected` accepts any registered class. With a class given, the object read has to be of
// that class or derived from it.
std::function<void(CRhArchive&)> Pointer(const CRuntimeClass* expected = nullptr) {
    return [expected](CRhArchive& ar) {
        std::unique_ptr<CObject> p;
        ar.XObjectPtr(p, expected);
    };
}

// Reads in shared mode, where elements carry def and ref numbers; the rows on references and
// definitions need it.
std::function<void(CRhArchive&)> SharedList() {
    return [](CRhArchive& ar) {
        CRhArchive::SharedObjectList list;
        ar.XObList(list, CRhArchive::shared, nullptr);
    };
}

// Reads a single word with no object around it, which is why the texts for it begin with a bar
// instead of a line end and obj.
template <class T>
std::function<void(CRhArchive&)> Member() {
    return [](CRhArchive& ar) {
        T value{};
        ar.XMember(value);
    };
}

// Each row is a small broken text with the cause and detail it has to give. An empty detail means
// that the exception must carry none.
TEST_F(RhArchiveTest, EveryReadingErrorCause) {
    struct Case {
        const char* what;
        std::string text;
        std::function<void(CRhArchive&)> read;
        int cause;
        std::string detail;
    };
    // The numbers are cause values of CRhArchiveException. Tags have to match whole, so "nul" and
    // "object" both fail with 6. Range rows step just past a limit where they can: 128 for char,
    // -1 for a byte, 65536 for a word. Shared objects are numbered from 0 in order, so ref|1 after
    // a lone def|0 points beyond them, and a first def|1 is out of order.
    const Case cases[] = {
        {"collection of the wrong type", "\nobj|String*|1|x\nend",
         [](CRhArchive& ar) {
             std::vector<std::int32_t> v;
             ar.XArray(v);
         },
         1, ""},
        {"collection header without obj", "\nend|Integer*|1|2\nend",
         [](CRhArchive& ar) {
             std::vector<std::int32_t> v;
             ar.XArray(v);
         },
         1, ""},
        {"allocated array with more elements than its count", "\nobj|Integer*|1|5|6\nend",
         [](CRhArchive& ar) {
             // The count 1 takes the word 5, and the 6 then stands where the end has to be.
             std::vector<std::int32_t> v;
             ar.XArray(v);
         },
         1, ""},
        {"negative array count", "\nobj|Integer*|-3\nend",
         [](CRhArchive& ar) {
             std::vector<std::int32_t> v;
             ar.XArray(v);
         },
         1, ""},
        {"data end while skipping", "\nobj|Mark|1|x|extra\nobj|Mark", Root<Mark>("Mark"), 1, ""},
        {"not obj", "\nnul|Mark|1|x\nend", Root<Mark>("Mark"), 6, "nul"},
        {"pointer tag not obj", "\nobject|Mark|1|x\nend", Pointer(), 6, "object"},
        {"wrong root class", "\nobj|AssemblySettings\nend", Root<Mark>("FragViewSettings"), 7,
         "AssemblySettings/FragViewSettings"},
        {"unknown class where a class is expected", "\nobj|Nobody\nend", Pointer(&Mark::Runtime()),
         8, "Nobody"},
        {"class not derived from the expected one", "\nobj|Group|1\nobj|String*|0\nend\nend",
         Pointer(&Mark::Runtime()), 9, ""},
        {"class that cannot be made", "\nobj|Fixed|3\nend", Pointer(), 10, "Fixed"},
        {"short out of range", "|40000", Member<std::int16_t>(), 12, "Input value was 40000"},
        {"char out of range", "|128", Member<char>(), 12, "Input value was 128"},
        {"byte out of range", "|-1", Member<std::uint8_t>(), 12, "Input value was -1"},
        {"word out of range", "|65536", Member<std::uint16_t>(), 12, "Input value was 65536"},
        {"float too small", "|1e-050", Member<float>(), 12, "Input value was 1e-050"},
        {"float too large", "|1e+039", Member<float>(), 12, "Input value was 1e+039"},
        {"object list count", "\nobj|Object*|2\nnull\nend",
         [](CRhArchive& ar) {
             // The header promises two elements and the end comes after one null. A list reports
             // this as a wrong count; XObArray fails on the tag of the missing element instead.
             CRhArchive::ObjectList l;
             ar.XObList(l);
         },
         13, ""},
        {"string list count", "\nobj|String*|3|one|two\nend",
         [](CRhArchive& ar) {
             // The detail names the last string that was read, here the second of three.
             std::vector<std::string> l;
             ar.XStringList(l);
         },
         14, "two"},
        {"string array with an extra element", "\nobj|String*|1|one|two\nend",
         [](CRhArchive& ar) {
             // Unlike the list, the array form names no element in its error.
             std::vector<std::string> l;
             ar.XStringArray(l);
         },
         15, ""},
        {"word array with an extra element", "\nobj|Integer*|0|1\nend",
         [](CRhArchive& ar) {
             std::vector<std::uint16_t> l;
             ar.XWordArray(l);
         },
         15, ""},
        {"object array with an extra element", "\nobj|Object*|1\nnull\nnull\nend",
         [](CRhArchive& ar) {
             CRhArchive::ObjectList l;
             ar.XObArray(l);
         },
         15, ""},
        {"string map count", "\nobj|String->String|2|k|v\nend",
         [](CRhArchive& ar) {
             // One pair against a count of 2; the detail gives the last pair read as key/value.
             CRhArchive::StringMap m;
             ar.XMapStringToString(m);
         },
         16, "k/v"},
        {"object map count", "\nobj|String->Object|0|k\nnull\nend",
         [](CRhArchive& ar) {
             // A count of 0 with one entry present fails as well, and the detail is the last key
             // alone.
             CRhArchive::ObjectMap m;
             ar.XMapStringToOb(m);
         },
         17, "k"},
        {"reference beyond the shared objects",
         "\nobj|Object*|2\ndef|0\nobj|Mark|1|x\nend\nref|1\nend", SharedList(), 18, ""},
        {"negative reference", "\nobj|Object*|1\nref|-1\nend", SharedList(), 18, ""},
        {"definition out of order", "\nobj|Object*|1\ndef|1\nobj|Mark|1|x\nend\nend", SharedList(),
         19, ""},
        {"definition in an unshared member", "\ndef|0\nobj|Mark|1|x\nend", Pointer(), 20, "unique"},
        {"plain object in a shared member", "\nobj|Object*|1\nobj|Mark|1|x\nend\nend", SharedList(),
         20, "shared"},
        {"reference in an unshared member", "\nref|0", Pointer(), 20, "shared object"},
        {"skip meets ref", "\nobj|Mark|1|x\nref|0\nend", Root<Mark>("Mark"), 22, "ref"},
        {"skip meets def", "\nobj|Mark|1|x\ndef|0\nend", Root<Mark>("Mark"), 22, "def"},
        {"skip meets ver", "\nobj|Mark|1|x\nver|2\nend", Root<Mark>("Mark"), 22, "ver"},
    };
    for (const Case& c : cases) {
        const Outcome out = Load(Crlf(c.text), c.read);
        // An outcome with a lexical error would show here as cause -1, and the message in the
        // output then tells what was thrown.
        EXPECT_EQ(out.cause, c.cause) << c.what << ": " << out.message;
        EXPECT_EQ(out.detail, c.detail) << c.what;
    }
}

// Errors of the tokenizer reach the caller as CRhTokenizerException with their own codes and are
// not turned into archive causes.
TEST_F(RhArchiveTest, LexicalErrorsPassThrough) {
    struct Case {
        const char* what;
        std::string text;
        std::function<void(CRhArchive&)> read;
        int code;
    };
    const Case cases[] = {
        {"string list short of its count", "\nobj|String*|3|a",
         [](CRhArchive& ar) {
             // The data stops after one of three strings, with no end. That is a missing word,
             // code 5, whereas the same shortage followed by an end is the archive's cause 14.
             std::vector<std::string> l;
             ar.XStringList(l);
         },
         5},
        {"allocated array short of its count", "\nobj|Integer*|3|1\nend",
         [](CRhArchive& ar) {
             // After the 1 the reader wants a second integer and meets the end, code 6. Arrays
             // read as many elements as their count says.
             std::vector<std::int32_t> v;
             ar.XArray(v);
         },
         6},
        {"number array element not a number", "\nobj|Number*|1|x\nend",
         [](CRhArchive& ar) {
             std::vector<double> v;
             ar.XArray(v);
         },
         7},
        {"root without line end", "obj|Mark|1|x\nend", Root<Mark>("Mark"), 2},
        {"member missing", "\nobj|Mark|1\nend", Root<Mark>("Mark"), 5},
        {"pointer where a word stands", "|x", Pointer(), 4},
    };
    for (const Case& c : cases) {
        const Outcome out = Load(Crlf(c.text), c.read);
        EXPECT_EQ(out.lexical, c.code) << c.what << ": " << out.message;
    }
}

TEST_F(RhArchiveTest, WritingErrors) {
    // An object that is not of the expected class.
    MemFile file;
    CRhArchive ar(file, CRhArchive::store);
    std::unique_ptr<CObject> mark = std::make_unique<Mark>();
    try {
        // Spot derives from Mark and not the other way round, so a Mark does not pass where a Spot
        // is expected. If no exception comes, the ADD_FAILURE after the call fails the case.
        ar.XObjectPtr(mark, &Spot::Runtime());
        ADD_FAILURE();
    } catch (const CRhArchiveException& e) {
        EXPECT_EQ(e.cause(), CRhArchiveException::badClass);
        EXPECT_EQ(e.detail(), "");
    }
    // A class without a registration.
    class Unregistered : public CObject {};
    // The class has no RH_OBJECT of its own, so its runtime class is the one inherited from
    // CObject; the list case below therefore reports the name "CObject".
    Unregistered loose;
    MemFile file2;
    CRhArchive ar2(file2, CRhArchive::store);
    try {
        // The object is no Mark, and the detail names the class that was asked for.
        ar2.XObjectByClass(&Mark::Runtime(), loose);
        ADD_FAILURE();
    } catch (const CRhArchiveException& e) {
        EXPECT_EQ(e.cause(), CRhArchiveException::badClass);
        EXPECT_EQ(e.detail(), "Mark");
    }
    CRhArchive::ObjectList list;
    list.push_back(std::make_unique<Unregistered>());
    MemFile file3;
    CRhArchive ar3(file3, CRhArchive::store);
    try {
        // The list expects no particular class, so the failure comes from the name lookup instead.
        // The message ends with the open collection, Object*, as its path.
        ar3.XObList(list);
        ADD_FAILURE();
    } catch (const CRhArchiveException& e) {
        EXPECT_EQ(e.cause(), CRhArchiveException::classNotFound);
        EXPECT_EQ(e.detail(), "CObject");
        EXPECT_EQ(e.GetErrorMessage(), "Class not found: CObject (Object*)");
    }
}

// Whatever storing writes, loading reads back the same: what it could not, storing refuses
// before writing any of it, naming the member's class.
TEST_F(RhArchiveTest, StoringRefusesWhatWouldReadBackOtherwise) {
    // The length 3 is given because a constructor that takes the literal alone would stop at the
    // zero byte and keep just "A".
    const std::string nul("A\0B", 3);
    struct Case {
        const char* what;
        std::function<void(Holder&)> set;
        // Part of the expected detail, searched for inside the full text and not compared whole.
        const char* detail;
    };
    // A text with a zero byte is refused wherever it stands: as a member, a list or array element,
    // a map key or value, or inside a nested object. For floats the written form decides: the
    // least normal value, about 1.175494e-38, is written with six digits as 1.17549e-038, which
    // lies below the limit and would be refused on reading.
    const Case cases[] = {
        {"text", [&](Holder& h) { h.text = nul; }, "The text \"A\" is followed"},
        {"long text", [&](Holder& h) { h.text = std::string(50, 'x') + nul; }, "xxx..."},
        {"text of a list",
         [&](Holder& h) {
             h.strings = {"a", nul};
         },
         "\"A\""},
        {"text of an array", [&](Holder& h) { h.stringArray = {nul}; }, "\"A\""},
        {"key of a map",
         [&](Holder& h) {
             h.stringMap = {{nul, "v"}};
         },
         "\"A\""},
        {"value of a map",
         [&](Holder& h) {
             h.stringMap = {{"k", nul}};
         },
         "\"A\""},
        {"key of an object map", [&](Holder& h) { h.objectMap[nul] = nullptr; }, "\"A\""},
        {"text of an inner object",
         [&](Holder& h) {
             h.spot = std::make_unique<Spot>();
             // One zero byte, built by count since a literal would give an empty text. Nothing
             // stands before the byte, so the detail quotes "".
             h.spot->letters = std::string(1, '\0');
         },
         "The text \"\" is followed"},
        {"subnormal float", [](Holder& h) { h.single = 1e-40f; }, "Output value was 9.99995e-041"},
        {"float written below the least normal one",
         [](Holder& h) { h.single = std::numeric_limits<float>::min(); },
         "Output value was 1.17549e-038"},
        {"infinite float", [](Holder& h) { h.single = std::numeric_limits<float>::infinity(); },
         "Output value was inf"},
        {"float that is no number",
         [](Holder& h) { h.single = std::numeric_limits<float>::quiet_NaN(); },
         "Output value was nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh object for each row, so the refusal comes from the one member that the row sets.
        Holder h;
        c.set(h);
        try {
            Write(h);
            ADD_FAILURE() << "written";
        } catch (const CRhArchiveException& e) {
            EXPECT_EQ(e.cause(), CRhArchiveException::parameterOutOfLimits);
            EXPECT_NE(e.detail().find(c.detail), std::string::npos) << e.detail();
            // The path has to start at the root even when the refused text lies in an inner
            // object.
            EXPECT_TRUE(e.classPath().starts_with("Holder")) << e.classPath();
        }
    }
}

// Seeded texts of any bytes and floats of any bits: each is refused by storing or read back
// as it was (floats as their written text says).
TEST_F(RhArchiveTest, EveryStoredTextAndFloatReadsBack) {
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(4711);
    for (int round = 0; round < 3000; ++round) {
        Holder h;
        const std::size_t length = random() % 40;
        for (std::size_t i = 0; i < length; ++i) {
            // One round in three uses arbitrary bytes. The others draw from the characters that
            // matter to the format; the literal has nine of them, so index 9 picks its closing
            // zero byte, and texts that storing has to refuse turn up here too.
            h.text += static_cast<char>(round % 3 == 0 ? random() : "\\|\r\n\fa:9 "[random() % 10]);
        }
        h.strings = {h.text};
        const std::uint32_t bits = random();
        // Copies the raw bits, so infinities, NaNs and subnormal values come up as well as
        // ordinary numbers.
        std::memcpy(&h.single, &bits, sizeof bits);
        std::string bytes;
        try {
            bytes = Write(h);
        } catch (const CRhArchiveException& e) {
            EXPECT_EQ(e.cause(), CRhArchiveException::parameterOutOfLimits);
            // A refusal is a valid result as long as its cause is the limit; the rest of the round
            // needs written bytes.
            continue;
        }
        Holder r;
        ASSERT_NO_THROW(Read(bytes, r)) << round;
        EXPECT_EQ(r.text, h.text);
        EXPECT_EQ(r.strings, h.strings);
        // The written text keeps fewer digits than the float, so the values themselves are not
        // compared. Writing the object read must give the same bytes, which shows that the text
        // was taken as it stands.
        EXPECT_EQ(Write(r), bytes);
    }
}

TEST_F(RhArchiveTest, ErrorMessagesNameTheClassPath) {
    const std::string text = Crlf(
        "\nobj|Container"
        "\nobj|Object*|1"
        "\nobj|Group|1"
        "\nobj|String*|1|a|b"
        "\nend"
        "\nend"
        "\nend"
        "\nnull"
        "\nnull"
        "\nend");
    // The string list has a count of 1 but holds a and b, so b is the last element. The path lists
    // the open objects and collections from the root inwards, joined by ">".
    const Outcome out = Load(text, Root<Container>("Container"));
    EXPECT_EQ(out.cause, CRhArchiveException::badStringListCount);
    EXPECT_EQ(out.message,
              "Invalid number of list elements in archive. Last element: b "
              "(Container>Object*>Group>String*)");

    // The words fill i32 with 1 and u32 with 2, and 40000 does not fit i16. The text stops there,
    // but the range error comes before the missing end is noticed.
    const Outcome shortValue = Load(Crlf("\nobj|Holder|1|2|40000"), Root<Holder>("Holder"));
    EXPECT_EQ(shortValue.message,
              "XMember parameter is out of limits. Input value was 40000 (Holder)");
    // An empty detail still leaves both blanks.
    const Outcome bad = Load(Crlf("\nobj|Integer*|-1\nend"), [](CRhArchive& ar) {
        std::vector<int> v;
        ar.XArray(v);
    });
    EXPECT_EQ(bad.message, "Bad Archive.  (Integer*)");
}

TEST_F(RhArchiveTest, FloatLimits) {
    // Values just inside the limits of float: 1.1755e-038 lies slightly above the least normal
    // value and 3.40282e+038 slightly below the largest. Zero has to pass although it is smaller
    // than the least normal value.
    for (const char* ok : {"0", "1.1755e-038", "3.40282e+038", "-1", "1e-037"}) {
        const Outcome out = Load(std::string("|") + ok, Member<float>());
        EXPECT_EQ(out.cause, -1) << ok;
        EXPECT_EQ(out.lexical, -1) << ok;
    }
}

TEST_F(RhArchiveTest, TruncatedFilesFailCleanly) {
    Holder h = RichHolder();
    const std::string bytes = Write(h);
    // Cuts the file at each length from 0 up to one byte short of the whole; each cut has to end
    // in one of the two exceptions.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        MemFile file(bytes.data(), n);
        CRhArchive ar(file, CRhArchive::load);
        Holder r;
        try {
            ar.XObjectByClass(nullptr, r);
            // Only a cut right at the end of a Word can still read: never one inside the root.
            ADD_FAILURE() << "a file cut at " << n << " of " << bytes.size() << " loaded";
        } catch (const CRhArchiveException&) {
        } catch (const CRhTokenizerException&) {
        }
    }
}

// Integer arrays longer than one run of the reader, with words of every form among plain ones.
TEST_F(RhArchiveTest, LongIntegerArraysReadAsTheirWordsSay) {
    // Builds the archive with CR LF already in place, so the result goes to Load without Crlf.
    const auto text = [](const std::vector<std::string>& words) {
        std::string t = "\r\nobj|Integer*|" + std::to_string(words.size());
        for (const std::string& w : words) {
            t += "|" + w;
        }
        return t + "\r\nend";
    };
    std::vector<std::string> words;
    std::vector<std::int32_t> expected;
    // Forms that are not what the writer would give but still read as integers: a leading blank, a
    // plus sign, minus zero, an empty word that counts as 0, and leading zeros.
    const std::pair<std::string, std::int32_t> odd[] = {
        {" 7", 7}, {"+5", 5}, {"-0", 0}, {"", 0}, {"000000000012", 12}, {"-32768", -32768}};
    for (int i = 0; i < 2500; ++i) {
        // True for i = 399, 799, 1199, 1599, 1999 and 2399, and i / 400 then gives 0 to 5, one for
        // each of the six odd words. A seventh hit would index past the table, so the loop length
        // and the table belong together.
        if (i % 400 == 399) {
            const auto& [word, value] = odd[static_cast<std::size_t>(i / 400)];
            words.push_back(word);
            expected.push_back(value);
        } else {
            // Even positions give 0 to 32767 and odd ones are moved down by 16384; for i = 1 the
            // value is 37 - 16384 = -16347. All fit a 16-bit element, so one text serves both
            // array types below.
            expected.push_back((i * 37) % 32768 - (i % 2 == 0 ? 0 : 16384));
            words.push_back(std::to_string(expected.back()));
        }
    }
    const std::string all = text(words);
    {
        std::vector<std::int16_t> shorts;
        const Outcome out = Load(all, [&](CRhArchive& ar) { ar.XArray(shorts); });
        EXPECT_EQ(out.cause, -1);
        EXPECT_EQ(out.lexical, -1);
        // The shorts are widened so that both reads can be compared with the same list.
        EXPECT_EQ(std::vector<std::int32_t>(shorts.begin(), shorts.end()), expected);
    }
    {
        std::vector<std::int32_t> ints;
        Load(all, [&](CRhArchive& ar) { ar.XArray(ints); });
        EXPECT_EQ(ints, expected);
    }
    // A value out of the element's range, or a word that is no integer, far into the array.
    struct Bad {
        const char* what;
        std::string word;
        std::function<void(CRhArchive&)> read;
        // A row expects either an archive cause or a lexical code; the other stays at -1.
        int cause;
        int lexical;
    };
    const auto shorts = [](CRhArchive& ar) {
        std::vector<std::int16_t> v;
        ar.XArray(v);
    };
    const auto bytes = [](CRhArchive& ar) {
        std::vector<std::uint8_t> v;
        ar.XArray(v);
    };
    const auto chars = [](CRhArchive& ar) {
        std::vector<char> v;
        ar.XArray(v);
    };
    const Bad bad[] = {
        {"short", "40000", shorts, CRhArchiveException::parameterOutOfLimits, -1},
        {"byte", "-1", bytes, CRhArchiveException::parameterOutOfLimits, -1},
        {"char", "128", chars, CRhArchiveException::parameterOutOfLimits, -1},
        {"text", "12x", shorts, -1, CRhTokenizerException::integerExpected},
    };
    for (const Bad& b : bad) {
        std::vector<std::string> w(2000, "1");
        // Puts 1500 good words in front of the bad one, so the error has to be found well into the
        // array.
        w[1500] = b.word;
        const Outcome out = Load(text(w), b.read);
        EXPECT_EQ(out.cause, b.cause) << b.what;
        EXPECT_EQ(out.lexical, b.lexical) << b.what;
        // The range errors alone quote the word; the lexical row has no archive detail to compare.
        if (b.cause >= 0) {
            EXPECT_EQ(out.detail, "Input value was " + b.word) << b.what;
        }
    }
}

// Arrays long enough to cross the reader's input chunks: every width of word ends a chunk
// somewhere, signs and ten-digit words among them, and each reads as its text says.
TEST_F(RhArchiveTest, IntegerArraysReadWholeAcrossInputChunks) {
    const std::int32_t pattern[] = {7, -42, 1234567890, 0, 65535, -2147483646, 123456789, 98};
    std::vector<std::int32_t> expected;
    std::string text;
    for (std::size_t i = 0; text.size() < 600000; ++i) {
        // Subtracting 0, 1 or 2 varies the words. The lowest result is -2147483646 - 2 =
        // -2147483648, the least 32-bit value, so a smaller number in the pattern would overflow.
        expected.push_back(pattern[i % std::size(pattern)] - static_cast<std::int32_t>(i % 3));
        text += "|" + std::to_string(expected.back());
    }
    // The count is known once the loop has ended, so the header is put in front afterwards.
    text = "\r\nobj|Integer*|" + std::to_string(expected.size()) + text + "\r\nend";
    std::vector<std::int32_t> ints;
    const Outcome out = Load(text, [&](CRhArchive& ar) { ar.XArray(ints); });
    EXPECT_EQ(out.cause, -1);
    EXPECT_EQ(out.lexical, -1);
    EXPECT_EQ(ints, expected);
}

TEST_F(RhArchiveTest, HugeCountsDoNotAllocate) {
    // Counts far beyond what the data could hold fail in the read of a missing element.
    const Outcome list = Load(Crlf("\nobj|Object*|2000000000\nnull\nend"), [](CRhArchive& ar) {
        CRhArchive::ObjectList l;
        ar.XObArray(l);
    });
    // The null is taken as the first element, and the read of the second meets the end, which
    // becomes the detail.
    EXPECT_EQ(list.cause, CRhArchiveException::badObjectTag);
    EXPECT_EQ(list.detail, "end");
    const Outcome numbers = Load(Crlf("\nobj|Number*|2147483647|1\nend"), [](CRhArchive& ar) {
        std::vector<double> v;
        ar.XArray(v);
    });
    // The count is the largest 32-bit integer. Room for that many doubles would take about 17 GB,
    // so the reader must not reserve by the count; it takes the 1 and then fails on the end.
    EXPECT_EQ(numbers.lexical, CRhTokenizerException::numberExpected);
}

}  // namespace
