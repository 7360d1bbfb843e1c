/*
 * Tests the path of a link from a line of text to an address. Parsing turns anchor tags into
 * formatting markup and remembers where each link's text lies, and the drawn layout then supplies
 * rectangles for hit testing. The builders make such tags from database identifiers, and the
 * resolver decides which targets may be opened and what address they become. Braces and
 * backslashes in plain text must come out escaped, or they would be read as formatting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/RecordingDc.h"
#include "textview/model/Anchors.h"
#include "textview/model/LinkTargets.h"

namespace {

using textview::CAnchorsCollection;

}  // namespace

TEST(Anchors, ParsesAnAnchorIntoMarkupWithItsOffsets) {
    CAnchorsCollection anchors;
    // The tag becomes a formatting group, underlined and in colour 9, which closes where the
    // anchor ends.
    EXPECT_EQ(anchors.Parse("See <a href=x:y>here</a> now"), "See {\\ul\\cf9 here} now");
    ASSERT_EQ(anchors.GetCount(), 1);
    const textview::CAnchor& a = anchors.At(0);
    EXPECT_EQ(a.href, "x:y");
    // Without a title attribute the title falls back to the href.
    EXPECT_EQ(a.title, "x:y");
    EXPECT_EQ(a.text, "here");
    // The offsets count in the markup, not in the source line: "See " takes 4 characters and the
    // group's opening 9, so "here" starts at 13. The end, 17, is one past its last character.
    EXPECT_EQ(a.start, 13);
    EXPECT_EQ(a.end, 17);
}

TEST(Anchors, LinesThatAreNotAnchorsShowAsWrittenAndDataIsNeverMarkup) {
    struct Case {
        const char* line;
        const char* markup;
        int anchors;
    };
    // Only a complete tag with an href and some text counts as an anchor. Names match in either
    // case, and a closing tag may hold extra text up to its bracket. What does not qualify stays
    // visible as written.
    const Case cases[] = {
        {"<A HREF=abc>t</A>", "{\\ul\\cf9 t}", 1},
        {"<a title=\"T i\" href=\"h\">t</a>", "{\\ul\\cf9 t}", 1},
        {"<a href=x></a>", "<a href=x></a>", 0},
        {"<a name=x>t</a>", "<a name=x>t</a>", 0},
        {"<a href=x t", "<a href=x t", 0},
        {"<a href=x>t</a junk here>!", "{\\ul\\cf9 t}!", 1},
        {"<b>bold</b>", "<b>bold</b>", 0},
        // Paths and braces read from files used to hide text or become formatting.
        {"C:\\traces\\v1 {x}", "C:\\\\traces\\\\v1 \\{x\\}", 0},
        {"<a href=h>{x}\\b</a>", "{\\ul\\cf9 \\{x\\}\\\\b}", 1},
        {"<a href=1>a</a> and <a href=2>b</a>", "{\\ul\\cf9 a} and {\\ul\\cf9 b}", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CAnchorsCollection anchors;
        EXPECT_EQ(anchors.Parse(c.line), c.markup);
        EXPECT_EQ(anchors.GetCount(), c.anchors);
    }
    CAnchorsCollection anchors;
    // The second argument says that the line is markup already, so its braces and backslashes pass
    // through unescaped while anchors are still converted.
    EXPECT_EQ(anchors.Parse("{\\b x} <a href=h>y</a>", true), "{\\b x} {\\ul\\cf9 y}");
    EXPECT_EQ(anchors.At(0).title, "h");
}

TEST(Anchors, RectanglesComeFromTheDrawnRunsAndTheFirstAnchorWins) {
    CAnchorsCollection anchors;
    const std::string markup = anchors.Parse("ab<a href=1>cd</a>e<a href=2>fg</a>");
    textview::RtfRenderer renderer;
    renderer.SetFlags(textview::RtfRenderer::kParagraphFlags);
    platform::RecordingDc dc;
    platform::LogFont font;
    font.height = -11;
    dc.SelectFont(font);
    textview::RtfLayout layout;
    std::vector<int> runStarts;
    // runStarts holds the place in the markup where each run begins. This is what ties drawn runs
    // to the offsets stored by Parse.
    renderer.MeasureLayoutIndexed(dc, markup, font, layout, runStarts);
    // Moves the layout to where it is drawn, so the rectangles include the shift of 10.
    layout.Offset(10, 0);
    EXPECT_EQ(anchors.FindAnchorAt(25, 5), nullptr);  // never drawn: no hit
    anchors.AssignRectangles(layout, runStarts);
    ASSERT_EQ(anchors.At(0).rectangles.size(), 1u);
    // Characters are 6 wide here: "ab" covers 10 to 22, "cd" 22 to 34, "e" 34 to 40 and "fg" 40 to
    // 52.
    EXPECT_EQ(anchors.At(0).rectangles[0], (CRect{22, 0, 34, 13}));
    EXPECT_EQ(anchors.FindAnchorAt(22, 0)->href, "1");
    // The right and bottom edges are exclusive, so x 34 already misses "cd" and y 13 misses the
    // line.
    EXPECT_EQ(anchors.FindAnchorAt(34, 5), nullptr);  // the "e" between the anchors
    EXPECT_EQ(anchors.FindAnchorAt(45, 12)->href, "2");
    EXPECT_EQ(anchors.FindAnchorAt(45, 13), nullptr);
}

TEST(Anchors, Builders) {
    using namespace textview;
    EXPECT_EQ(FormatAnchorTag("ncbi", "protein", "T", "7"),
              "<a title=\"T\" href=\"ncbi:protein/7\">");
    // The third argument is the number of leading characters left out of the target, here the P.
    // The last one chooses between protein and dnarna.
    EXPECT_EQ(MakeNcbiSequenceLink("P123", "P123", 1, true),
              "<a href=\"ncbi:protein/123\">P123</a>");
    EXPECT_EQ(MakeNcbiSequenceLink("5", "x", 0, false), "<a href=\"ncbi:dnarna/5\">x</a>");
    // The target loses its leading g, while the visible text keeps it.
    EXPECT_EQ(MakeNcbiLink("g42", false, true), "<a href=\"ncbilink:dnarna/42\">g42</a>");
    EXPECT_EQ(LinkTaxonomy("Homo sapiens", "man"),
              "<a href=\"ncbilink:taxonomy/Homo+sapiens\">man</a>");
    EXPECT_EQ(LinkMailAddress("a@b.c"), "<a href=\"mailto:a@b.c\">a@b.c</a>");
    EXPECT_EQ(LinkSuiteMolecule("pUC", 3, 9), "<a href=\"orvl:dnarna/pUC?sel=3-9\">pUC</a>");
    // A negative start means no selection, so the whole query part is dropped.
    EXPECT_EQ(LinkSuiteMolecule("pUC", -1, 9), "<a href=\"orvl:dnarna/pUC\">pUC</a>");
    // The column layout before the number is kept and only the number becomes a link.
    EXPECT_EQ(LinkMedline("  MEDLINE   9012 "),
              "  MEDLINE   <a href=\"ncbi:citation/9012\">9012</a>");
    // A line a file gave is shown as written, never read as markup.
    EXPECT_EQ(LinkMedline("  TITLE     On {braces}"), "  TITLE     On \\{braces\\}");
    EXPECT_EQ(LinkTaxonomy("X y", "X {y}"), "<a href=\"ncbilink:taxonomy/X+y\">X \\{y\\}</a>");
    // A known database gets its own link without the prefix, and an unknown one is passed on whole
    // under genbank. Lines of another form are only escaped. In the last pair the braces stay as
    // they are in the href but are escaped in the visible text.
    const std::pair<const char*, const char*> xrefs[] = {
        {"  /db_xref=\"taxon:9606\"",
         "/db_xref=<a href=\"ncbilink:taxonomyid/9606\">taxon:9606</a>"},
        {"/db_xref=\"GI:55\"", "/db_xref=<a href=\"ncbi:sequence/55\">GI:55</a>"},
        {"/db_xref=\"PID:g77\"", "/db_xref=<a href=\"ncbi:protein/77\">PID:g77</a>"},
        {"/db_xref=\"SWISS:Q1\"", "/db_xref=<a HREF=\"genbank:SWISS:Q1\">SWISS:Q1</a>"},
        {"/protein_id=\"AB1.1\"", "/protein_id=<a href=\"ncbi:protein/AB1.1\">AB1.1</a>"},
        {"/db_xref \"x\"", "/db_xref \"x\""},
        {"/note=\"x\"", "/note=\"x\""},
        {"/note=\"a {b} \\c\"", "/note=\"a \\{b\\} \\\\c\""},
        {"/db_xref=\"X:{1}\"", "/db_xref=<a HREF=\"genbank:X:{1}\">X:\\{1\\}</a>"},
    };
    for (const auto& [line, expected] : xrefs)
        EXPECT_EQ(LinkDbXref(line), expected) << line;
}

TEST(LinkTargets, OnlyWebMailAndKnownDatabaseLinksLeaveTheProgram) {
    using textview::LinkTarget;
    // For a refused link only ok is compared; its kind and address are placeholders.
    struct Case {
        const char* href;
        bool ok;
        LinkTarget::Kind kind;
        const char* address;
    };
    constexpr auto open = LinkTarget::Kind::openAddress;
    // Web and mail addresses pass unchanged, while database links are rewritten to a web address,
    // with the colon in SWISS:Q1 encoded as %3A. Unknown schemes and databases, bare paths,
    // blanks, a missing // and identifiers containing a slash or an ampersand are refused.
    const Case cases[] = {
        {"https://example.org/a?b=1", true, open, "https://example.org/a?b=1"},
        {"HTTP://example.org", true, open, "HTTP://example.org"},
        {"mailto:a@b.c", true, open, "mailto:a@b.c"},
        {"ncbi:protein/AB12.1", true, open, "https://www.ncbi.nlm.nih.gov/protein/AB12.1"},
        {"ncbi:citation/9012", true, open, "https://pubmed.ncbi.nlm.nih.gov/9012"},
        {"ncbilink:taxonomy/Homo+sapiens", true, open,
         "https://www.ncbi.nlm.nih.gov/Taxonomy/Browser/wwwtax.cgi?name=Homo+sapiens"},
        {"genbank:SWISS:Q1", true, open,
         "https://www.ncbi.nlm.nih.gov/search/all/?term=SWISS%3AQ1"},
        {"orvl:dnarna/pUC?sel=3-9", true, LinkTarget::Kind::internalMolecule,
         "orvl:dnarna/pUC?sel=3-9"},
        {"file:///etc/passwd", false, open, ""},
        {"C:\\traces\\run.exe", false, open, ""},
        {"/usr/bin/xterm", false, open, ""},
        {"calc.exe", false, open, ""},
        {"javascript:alert(1)", false, open, ""},
        {"ftp://host/x", false, open, ""},
        {"https://a b", false, open, ""},
        {"https:x", false, open, ""},
        {"ncbi:protein/../../x", false, open, ""},
        {"ncbi:unknown/1", false, open, ""},
        {"ncbilink:taxonomy/a&b", false, open, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        const auto target = textview::ResolveLink(c.href);
        // Must stop the test on a mismatch, since the lines below read either the reason or the
        // value, depending on this result.
        ASSERT_EQ(target.ok(), c.ok);
        if (!c.ok) {
            // The refusal has to quote the link, so that the user can see what was not opened.
            EXPECT_NE(target.reason().find(c.href), std::string::npos);
            continue;
        }
        EXPECT_EQ(target.value().kind, c.kind);
        EXPECT_EQ(target.value().address, c.address);
    }
}
