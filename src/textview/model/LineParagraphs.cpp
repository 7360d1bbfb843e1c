/*
 * Measures, draws, prints and writes the outline's paragraphs, from single lines to folders that
 * hold other paragraphs, and lets their links answer the mouse. LinkedText keeps each text both
 * raw and as parsed markup: it draws and measures the markup, while printing and writing take the
 * text from Shown. Its Draw also places the link rectangles that clicks and cursor checks look up,
 * so a link reacts after its first drawing. Folders change their own state first and then pass a
 * recursive code to their children. Selected flags are copied between paragraphs and list items in
 * both directions.
 */
#include "textview/model/LineParagraphs.h"

#include <algorithm>

#include "textview/model/TVWriter.h"

namespace textview {

using platform::DeviceContext;
using platform::LogFont;

namespace {

// The colour word that the anchor markup names with \cf9; a change here needs the same change
// there.
constexpr int kLinkColorWord = 9;
constexpr int kTextTopMargin = 2;
constexpr int kEmptyLineWidth = 3;
constexpr int kEmptyFolderWidth = 36;
constexpr int kFolderTextRoom = 35;
constexpr int kFolderMinHeight = 16;
constexpr int kZoomBoxLeft = 2;
constexpr int kZoomBoxRight = 11;
constexpr unsigned kPrintLineFormat =
    platform::DT_WORDBREAK | platform::DT_EXPANDTABS | platform::DT_NOPREFIX;
constexpr unsigned kPrintCaptionFormat =
    platform::DT_SINGLELINE | platform::DT_EXPANDTABS | platform::DT_NOPREFIX;

// The list's selected flag of the paragraph's item copied into the paragraph: -1 when the list
// does not show it, 1 when the item cannot be read, otherwise the flag.
int CopyItemSelection(CParagraph& paragraph, ParagraphList& list) {
    const int index = list.FindItemByData(0, &paragraph);
    if (index < 0)
        return -1;
    const int selected = list.GetSel(index);
    // An unreadable item leaves the paragraph's flag as it was.
    if (selected == -1)
        return 1;
    paragraph.SetSelected(selected != 0);
    return selected;
}

// The paragraph's selected flag copied to its item; false when the list does not show it.
bool CopyBoxSelection(const CParagraph& paragraph, ParagraphList& list) {
    const int index = list.FindItemByData(0, &paragraph);
    if (index < 0)
        return false;
    list.SetCurSel(index, paragraph.IsSelected());
    return true;
}

bool SkipsUnselected(const CTVWriter& writer, const CParagraph& paragraph) {
    return writer.m_selectionOnly != 0 && !paragraph.IsSelected();
}

// Whether a point's x lies in the open/close box of a paragraph of the level.
bool InZoomBox(int level, int x) {
    // Both edges count, so at level 0 the box takes x from 2 to 11, and each level moves it right
    // by kLevelIndent.
    const int left = level * kLevelIndent;
    return x >= left + kZoomBoxLeft && x <= left + kZoomBoxRight;
}

// A caption block: gaps above by level, one gap below, the caption font.
void PrintCaption(CTVPrintContext& context, const std::string& caption, int level) {
    // With a gap of 5 and a caption height of 20, a level 0 caption asks for 4 * 5 + 20 = 40
    // units. Its box runs from 15 to 40 below the top of the block, the last 5 being the gap after
    // it.
    const int gapsBefore = level == 0 ? 3 : level == 1 ? 2 : 1;
    const int g = context.gap;
    const int height = (gapsBefore + 1) * g + context.captionHeight;
    const int offset = context.PlaceBlock(height);
    if (offset < 0)
        return;
    DeviceContext& dc = *context.dc;
    // Page coordinates grow upward, so moving down the page subtracts.
    const int top = context.printable.top - offset;
    const int x = context.LeftOf(level);
    // The right edge stays at least one unit past x, even when deep indentation goes beyond the
    // printable area.
    CRect box{x, top - gapsBefore * g, std::max(context.printable.right, x + 1),
              top - (gapsBefore + 1) * g - context.captionHeight};
    const LogFont previous = dc.SelectFont(context.captionFont);
    dc.DrawText(caption, box, kPrintCaptionFormat);
    dc.SelectFont(previous);
}

}  // namespace

// --- LinkedText -------------------------------------------------------------------------------

void LinkedText::Set(std::string_view raw, bool isMarkup) {
    raw_ = raw;
    isMarkup_ = isMarkup;
    // The anchors are made anew without rectangles, so no link can be hit until the next Draw.
    markup_ = anchors_.Parse(raw_, isMarkup_);
}

// Gives the text as a reader sees it: link tags are dropped, their text stays, and in markup the
// escapes are undone.
std::string LinkedText::Shown() const {
    const auto plain = [this](std::string_view piece) {
        if (!isMarkup_)
            return std::string(piece);
        std::string out;
        for (std::size_t i = 0; i < piece.size(); ++i) {
            // Both characters of an escape are taken together, so the second of two backslashes
            // does not start another escape. A backslash before any other character is kept.
            const bool escape =
                piece[i] == '\\' && i + 1 < piece.size() &&
                (piece[i + 1] == '\\' || piece[i + 1] == '{' || piece[i + 1] == '}');
            if (escape)
                ++i;
            out += piece[i];
        }
        return out;
    };
    std::string shown;
    AnchorLineScanner scanner{raw_, 0};
    std::string piece;
    for (;;) {
        const AnchorLineScanner::Piece kind = scanner.NextPiece(piece);
        if (kind == AnchorLineScanner::anchorOpen) {
            // The attributes up to the tag's end are not shown.
            const std::size_t end = raw_.find('>', scanner.pos);
            // The scanner stopped inside the opening tag, so it is moved past the closing bracket;
            // without one, the rest of the line is dropped.
            scanner.pos = end == std::string::npos ? raw_.size() : end + 1;
        } else if (kind == AnchorLineScanner::text || kind == AnchorLineScanner::endOfLine) {
            // The end of the line may carry the last stretch of text, so it is added before the
            // return below.
            shown += plain(piece);
        } else if (kind == AnchorLineScanner::otherTag) {
            shown += piece;
        }
        if (kind == AnchorLineScanner::endOfLine)
            return shown;
    }
}

int LinkedText::Measure(ParagraphResources& resources, const LogFont& font) const {
    DeviceContext& dc = resources.MeasureDc();
    RtfRenderer& renderer = resources.Renderer();
    const LogFont previous = dc.SelectFont(font);
    // The renderer is shared through the resources, so its flags are put back after use, as is the
    // font of the measuring device.
    const unsigned flags = renderer.SetFlags(RtfRenderer::kParagraphFlags);
    RtfLayout layout;
    renderer.MeasureLayout(dc, markup_, font, layout);
    renderer.SetFlags(flags);
    dc.SelectFont(previous);
    return layout.rect.right;
}

void LinkedText::Draw(ParagraphResources& resources, DeviceContext& dc, const LogFont& font,
                      const CRect& rect, int textLeft, bool selected) {
    RtfRenderer& renderer = resources.Renderer();
    const LogFont previous = dc.SelectFont(font);
    const unsigned flags = renderer.SetFlags(RtfRenderer::kParagraphFlags);
    RtfLayout layout;
    std::vector<int> runStarts;
    // The indexed measure also gives each run's offset in the markup, the same scale as the start
    // and end that Parse noted for the anchors.
    renderer.MeasureLayoutIndexed(dc, markup_, font, layout, runStarts);
    // The anchors learn their places relative to the item's top, where the mouse is measured.
    layout.Offset(textLeft, kTextTopMargin);
    // This must stay between the two moves. For an item at top 100 the layout lies at y 2 here and
    // at 102 when it is drawn, and the mouse needs the former.
    if (HasAnchors())
        anchors_.AssignRectangles(layout, runStarts);
    layout.Offset(0, rect.top);
    // On a selected item the links take the device's current text colour instead of their own.
    const COLORREF linkColor = selected ? dc.GetTextColor() : resources.linkColor;
    const auto oldColor = renderer.SetColorWord(kLinkColorWord, linkColor);
    renderer.DrawLayout(dc, markup_, font, layout);
    if (oldColor)
        renderer.SetColorWord(kLinkColorWord, *oldColor);
    renderer.SetFlags(flags);
    dc.SelectFont(previous);
}

void LinkedText::MouseOver(ParagraphResources& resources, int x, int y) const {
    if (resources.status == nullptr)
        return;
    const CAnchor* anchor = anchors_.FindAnchorAt(x, y);
    // Beside a link the status still gets a call, with an empty optional, so that it learns that
    // the link was left.
    resources.status->SetStatusText(anchor != nullptr ? std::optional(anchor->title)
                                                      : std::nullopt);
}

bool LinkedText::WantsLinkCursor(int x, int y) const {
    return anchors_.FindAnchorAt(x, y) != nullptr;
}

bool LinkedText::Follow(ParagraphResources& resources, int x, int y) const {
    const CAnchor* anchor = anchors_.FindAnchorAt(x, y);
    // Without a link under the point, or without a link handler, the click counts as not handled.
    return anchor != nullptr && resources.links != nullptr && resources.links->FollowLink(*anchor);
}

// --- CLinePar ---------------------------------------------------------------------------------

CLinePar::CLinePar(ParagraphResources& resources, std::intptr_t itemData)
    : CParagraph(resources, itemData) {}

bool CLinePar::SetText(std::string_view text, int fontKind, int icon1, int icon2) {
    text_.Set(text, false);
    fontKind_ = fontKind;
    icon1_ = icon1;
    icon2_ = icon2;
    state_ = stateOpen;
    ForgetWidth();
    return true;
}

bool CLinePar::SetMarkupText(std::string_view markup, int fontKind, int icon1, int icon2) {
    // SetText stores the font, icons and state but parses the text as plain data, so the markup
    // must be set after it; in the other order its backslashes and braces would end up escaped.
    SetText(markup, fontKind, icon1, icon2);
    text_.Set(markup, true);
    ForgetWidth();
    return true;
}

bool CLinePar::ReplaceText(std::string_view text) {
    // Font, icons and state stay. The new text counts as plain data even if the old one was
    // markup.
    text_.Set(text, false);
    ForgetWidth();
    return true;
}

int CLinePar::CalcWidth() {
    // Draw leaves an empty line blank, icons included, so none are measured here.
    if (text_.IsEmpty())
        return level_ * kLevelIndent + kEmptyLineWidth;
    // The icons' edge already holds the indentation.
    const int left = DrawIcons(nullptr, nullptr);
    return text_.Measure(resources_, GetFont()) + left;
}

void CLinePar::Draw(DeviceContext& dc, const CRect& rect) {
    if (text_.IsEmpty())
        return;
    const int textLeft = DrawIcons(&dc, &rect);
    text_.Draw(resources_, dc, GetFont(), rect, textLeft, selected_);
}

CSize CLinePar::GetSize(DeviceContext&) {
    return {GetWidth(), resources_.MetricsOf(fontKind_).tmHeight};
}

bool CLinePar::OnMouseOver(unsigned flags, int x, int y) {
    // A line with links reports the move as handled even beside them.
    if (!text_.HasAnchors())
        return CParagraph::OnMouseOver(flags, x, y);
    text_.MouseOver(resources_, x, y);
    return true;
}

bool CLinePar::OnSetCursor(int x, int y) {
    return text_.WantsLinkCursor(x, y);
}

bool CLinePar::OnClick(unsigned, int x, int y) {
    return text_.Follow(resources_, x, y);
}

bool CLinePar::AppendToList(ParagraphList& list) {
    return list.AddItemAtEnd(this);
}

void CLinePar::Print(CTVPrintContext& context) {
    DeviceContext& dc = *context.dc;
    LogFont font = fontKind_ == fontFixed  ? context.fixedFont
                   : fontKind_ == fontBold ? context.captionFont
                                           : context.textFont;
    // The least height of the line, used when the measured text comes out lower.
    const int nominal = fontKind_ == fontFixed  ? context.fixedHeight
                        : fontKind_ == fontBold ? context.captionHeight
                                                : context.textHeight;
    const LogFont previous = dc.SelectFont(font);
    platform::TextMetric tm;
    dc.GetTextMetrics(tm);
    // Lines wrap inside the printable rectangle, which the page is clipped to.
    const int x = context.LeftOf(level_);
    const int right = std::max(context.printable.right, x + 1);
    // Downward is negative, so the measuring call moves the bottom below 0: text wrapped into
    // three rows of 20 ends at -60 and gives a height of 60.
    CRect measure{x, 0, right, -tm.tmHeight};
    const std::string shown = text_.Shown();
    dc.DrawText(shown, measure, kPrintLineFormat | platform::DT_CALCRECT);
    const int height = std::max(-measure.bottom, nominal);
    const int offset = context.PlaceBlock(height);
    if (offset >= 0) {
        const int top = context.printable.top - offset;
        CRect box{x, top, right, top - height};
        // Text, width and format must match the measuring call, or the rows could break elsewhere
        // and outgrow the block.
        dc.DrawText(shown, box, kPrintLineFormat);
    }
    dc.SelectFont(previous);
}

void CLinePar::Write(CTVWriter& writer) {
    if (SkipsUnselected(writer, *this))
        return;
    writer.FixedLine(text_.Shown(), level_, fontKind_ == fontFixed);
}

// Codes that open or close have no effect on a line. Folders pass the selection codes on only
// while they are open, so hidden lines keep their flags.
void CLinePar::ApplyRecursive(int code) {
    if (code == recSelectVisible)
        selected_ = true;
    else if (code == recDeselectVisible)
        selected_ = false;
}

int CLinePar::UpdateItemSel(ParagraphList& list) {
    return CopyItemSelection(*this, list);
}

void CLinePar::UpdateBoxSel(ParagraphList& list) {
    CopyBoxSelection(*this, list);
}

// --- CRefLinePar ------------------------------------------------------------------------------

bool CRefLinePar::SetRefText(std::string_view text, int type) {
    type_ = type;
    // -1 for both icons leaves the choice to GetIcon1 and GetIcon2, which derive it from the type.
    return SetText(text, IsCaption() ? fontBold : fontText, -1, -1);
}

CSize CRefLinePar::GetSize(DeviceContext&) {
    // The bold font's height counts whatever the line's own font is, which gives these lines the
    // same height as folders.
    return {GetWidth(), std::max(kFolderMinHeight, resources_.MetricsOf(fontBold).tmHeight)};
}

bool CRefLinePar::PtInZoomBox(int x, int) const {
    return InZoomBox(level_, x);
}

void CRefLinePar::Print(CTVPrintContext& context) {
    // A caption prints like a folder's. Other types get one text row that does not wrap, unlike
    // CLinePar::Print.
    if (IsCaption()) {
        PrintCaption(context, text_.Shown(), level_);
        return;
    }
    const int height = context.textHeight;
    const int offset = context.PlaceBlock(height);
    if (offset < 0)
        return;
    DeviceContext& dc = *context.dc;
    const int top = context.printable.top - offset;
    const int x = context.LeftOf(level_);
    CRect box{x, top, std::max(context.printable.right, x + 1), top - height};
    const LogFont previous = dc.SelectFont(context.textFont);
    dc.DrawText(text_.Shown(), box, kPrintCaptionFormat);
    dc.SelectFont(previous);
}

void CRefLinePar::Write(CTVWriter& writer) {
    if (SkipsUnselected(writer, *this))
        return;
    // Captions go out through Line, as those of folders do, and the rest through FixedLine, as
    // plain lines do.
    if (IsCaption())
        writer.Line(text_.Shown(), level_);
    else
        writer.FixedLine(text_.Shown(), level_, false);
}

int CRefLinePar::GetTextLeft() const {
    // With null pointers nothing is drawn, and the call just tells where the text begins.
    return DrawIcons(nullptr, nullptr);
}

int CRefLinePar::GetIcon1() const {
    // An icon number of 0 or more was set explicitly and wins over the derived one.
    if (icon1_ >= 0)
        return icon1_;
    return IsCaption() || type_ == 2 ? iconLinkBox : -1;
}

int CRefLinePar::GetIcon2() const {
    if (icon2_ >= 0)
        return icon2_;
    return type_ == 1 ? iconTextPage : -1;
}

// --- CFolderPar -------------------------------------------------------------------------------

CFolderPar::CFolderPar(ParagraphResources& resources, std::intptr_t itemData)
    : CGroupPar(resources, itemData) {
    menuId_ = kFolderMenu;
    ForgetWidth();
}

bool CFolderPar::SetCaption(std::string_view caption, int icon2) {
    text_.Set(caption, false);
    ForgetWidth();
    state_ = stateOpen;
    // kDerivedIcon here lets GetIcon2 follow the folder's state and children.
    icon2Override_ = icon2;
    return true;
}

int CFolderPar::CalcWidth() {
    // A folder without a caption still draws its icons, unlike an empty line, so its width leaves
    // room for them.
    if (text_.IsEmpty())
        return level_ * kLevelIndent + kEmptyFolderWidth;
    return text_.Measure(resources_, resources_.BoldFont()) + level_ * kLevelIndent +
           kFolderTextRoom;
}

void CFolderPar::Draw(DeviceContext& dc, const CRect& rect) {
    const int textLeft = DrawIcons(&dc, &rect);
    if (!text_.IsEmpty())
        text_.Draw(resources_, dc, resources_.BoldFont(), rect, textLeft, selected_);
}

CSize CFolderPar::GetSize(DeviceContext&) {
    return {GetWidth(), std::max(kFolderMinHeight, resources_.MetricsOf(fontBold).tmHeight)};
}

bool CFolderPar::OnMouseOver(unsigned flags, int x, int y) {
    if (!text_.HasAnchors())
        return CParagraph::OnMouseOver(flags, x, y);
    text_.MouseOver(resources_, x, y);
    return true;
}

bool CFolderPar::OnSetCursor(int x, int y) {
    return text_.WantsLinkCursor(x, y);
}

bool CFolderPar::OnClick(unsigned, int x, int y) {
    return text_.Follow(resources_, x, y);
}

bool CFolderPar::PtInZoomBox(int x, int) const {
    return InZoomBox(level_, x);
}

bool CFolderPar::OnDoubleClick(int index, OutlineView* view) {
    // The state is not changed here: the view gets the list index and does the toggling, so
    // without a view the click stays unhandled.
    if (view == nullptr)
        return false;
    view->ToggleItem(index);
    return true;
}

bool CFolderPar::InsertIntoList(ParagraphList& list, int& index) {
    const bool added = list.AddItem(this, index);
    if (!added)
        return false;
    // Children go right behind their folder: with the folder at 4, the first child goes in at 5.
    // The index is passed on by address so that it can advance over the branch. A folder without a
    // caption lists itself alone.
    ++index;
    return text_.IsEmpty() || ChildrenIntoList(list, &index);
}

bool CFolderPar::AppendToList(ParagraphList& list) {
    if (!list.AddItemAtEnd(this))
        return false;
    return text_.IsEmpty() || ChildrenIntoList(list, nullptr);
}

void CFolderPar::Print(CTVPrintContext& context) {
    // Without a caption the whole branch is left out, children included.
    if (text_.IsEmpty())
        return;
    PrintCaption(context, text_.Shown(), level_);
    CGroupPar::Print(context);
}

void CFolderPar::Write(CTVWriter& writer) {
    if (text_.IsEmpty())
        return;
    // The selection test covers the caption alone. The children are passed to the group in either
    // case, so a selected line below an unselected folder is still reached.
    if (!SkipsUnselected(writer, *this))
        writer.Line(text_.Shown(), level_);
    CGroupPar::Write(writer);
}

// Changes the stored states and leaves the list's items alone. An unknown code changes nothing and
// also returns true.
bool CFolderPar::DoCommand(int code) {
    switch (code) {
        case cmdToggle:
            state_ = IsOpen() ? stateClosed : stateOpen;
            break;
        case cmdOpen:
            state_ = stateOpen;
            break;
        case cmdClose:
            state_ = stateClosed;
            break;
        case cmdExpandBranch:
            ApplyRecursive(recOpenAll);
            break;
        case cmdCollapseBranch:
            ApplyRecursive(recCloseAll);
            break;
        case cmdExpandOneLevel:
            // Closing the branch closes this folder too, so it must be opened afterwards. Its
            // direct children then show, with their own branches shut.
            ApplyRecursive(recCloseAll);
            state_ = stateOpen;
            break;
        default:
            break;
    }
    return true;
}

bool CFolderPar::CanDoCommand(int query) const {
    // An empty folder answers no to each query, so it counts as neither open nor closed whatever
    // its state.
    if (children_.empty())
        return false;
    switch (query) {
        case queryHasChildren:
            return true;
        case queryIsOpen:
            return IsOpen();
        case queryIsClosed:
            return !IsOpen();
        default:
            return false;
    }
}

// A return inside the switch keeps the code from the children; a break lets the loop at the end
// pass it on.
void CFolderPar::ApplyRecursive(int code) {
    switch (code) {
        case recOpenAll:
            state_ = stateOpen;
            break;
        case recCloseAll:
            state_ = stateClosed;
            break;
        case recSelectVisible:
        case recDeselectVisible:
            selected_ = code == recSelectVisible;
            // The contents of a closed folder are hidden, so their flags stay as they are.
            if (IsClosed())
                return;
            break;
        case recCloseUnselected: {
            if (IsClosed())
                return;
            // Only the children count, not the folder's own flag.
            const bool own = selected_;
            // HasSelection counts the folder's own flag, so the flag is cleared for the question
            // and then put back. A folder that is selected but holds nothing selected is closed,
            // and its subfolders keep their states. With a selection inside it stays open, and the
            // children are tested in turn.
            selected_ = false;
            const bool any = HasSelection();
            selected_ = own;
            if (!any) {
                state_ = stateClosed;
                return;
            }
            break;
        }
        default:
            break;
    }
    for (const auto& child : children_)
        child->ApplyRecursive(code);
}

int CFolderPar::UpdateItemSel(ParagraphList& list) {
    const int result = CopyItemSelection(*this, list);
    // A folder that the list does not show ends the search for its branch; an unreadable item,
    // reported as 1, does not.
    if (result == -1)
        return result;
    CGroupPar::UpdateItemSel(list);
    return result;
}

void CFolderPar::UpdateBoxSel(ParagraphList& list) {
    if (!CopyBoxSelection(*this, list))
        return;
    CGroupPar::UpdateBoxSel(list);
}

bool CFolderPar::HasSelection() const {
    return selected_ || CGroupPar::HasSelection();
}

CParagraph* CFolderPar::AddChild(std::unique_ptr<CParagraph> child, KeyCompare compare,
                                 ParagraphKey key) {
    CParagraph* added = CGroupPar::AddChild(std::move(child), compare, key);
    // The child has been handed over, so the returned pointer merely refers to it. Null means
    // there is no child whose level could be set.
    if (added != nullptr)
        added->SetLevel(level_ + 1);
    return added;
}

int CFolderPar::GetIcon1() const {
    if (icon1Override_ != kDerivedIcon)
        return icon1Override_;
    // Without children the box is empty in either state, while GetIcon2 still tells open from
    // closed.
    if (children_.empty())
        return iconEmptyBox;
    return IsOpen() ? iconMinusBox : iconPlusBox;
}

int CFolderPar::GetIcon2() const {
    if (icon2Override_ != kDerivedIcon)
        return icon2Override_;
    if (children_.empty())
        return IsOpen() ? iconOpenEmptyFolder : iconClosedEmptyFolder;
    return IsOpen() ? iconOpenFolder : iconClosedFolder;
}

// --- CMolFolderPar ----------------------------------------------------------------------------

namespace {

constexpr unsigned kMoleculeCaptionFormat = platform::DT_SINGLELINE | platform::DT_VCENTER |
                                            platform::DT_EXPANDTABS | platform::DT_NOPREFIX;
constexpr int kMoleculeMinHeight = 17;
constexpr COLORREF kStrand = RGB(0, 0, 160);
constexpr COLORREF kOpenStrand = RGB(0, 128, 0);
constexpr COLORREF kSecondMark = RGB(200, 0, 0);

// Two strands, green when open, with a mark on the right when the second state is open.
void DrawMoleculePicture(DeviceContext& dc, int index, int x, int y) {
    const COLORREF strand = (index & 1) != 0 ? kOpenStrand : kStrand;
    dc.FillSolidRect(x + 2, y + 4, 20, 2, strand);
    dc.FillSolidRect(x + 2, y + 9, 20, 2, strand);
    // Five rungs at x + 4, 8, 12, 16 and 20 fill the three rows between the strands, which cover y
    // + 4 to 5 and y + 9 to 10.
    for (int rung = 0; rung < 5; ++rung)
        dc.FillSolidRect(x + 4 + 4 * rung, y + 6, 1, 3, strand);
    if ((index & 2) != 0)
        dc.FillSolidRect(x + 24, y + 3, 4, 9, kSecondMark);
}

}  // namespace

CMolFolderPar::CMolFolderPar(ParagraphResources& resources, std::intptr_t itemData)
    : CFolderPar(resources, itemData) {}

bool CMolFolderPar::SetCaptions(std::string_view caption, std::string_view secondCaption,
                                int secondState) {
    text_.Set(caption, false);
    secondCaption_ = secondCaption;
    secondState_ = secondState;
    // No ForgetWidth is needed, since GetSize measures the caption afresh instead of asking
    // GetWidth.
    state_ = stateOpen;
    return true;
}

int CMolFolderPar::PictureIndex() const {
    // Two independent bits, read back by DrawMoleculePicture: 0 is closed with no mark, 1 gives
    // green strands, 2 adds the mark alone and 3 gives both.
    return (IsOpen() ? 1 : 0) + (secondState_ == stateOpen ? 2 : 0);
}

CSize CMolFolderPar::GetSize(DeviceContext& dc) {
    // The left edge is what counts going in. Measuring a single line replaces the right edge,
    // which then serves as the item's width, indentation and picture room included.
    CRect box{level_ * kLevelIndent + kFolderTextRoom, 0, 10, 100};
    const LogFont previous = dc.SelectFont(resources_.BoldFont());
    dc.DrawText(text_.Raw(), box, kMoleculeCaptionFormat | platform::DT_CALCRECT);
    platform::TextMetric tm;
    dc.GetTextMetrics(tm);
    dc.SelectFont(previous);
    // A font height of 15 gives 16, while 17 and more are used as they are.
    return {box.right, tm.tmHeight < kMoleculeMinHeight ? kFolderMinHeight : tm.tmHeight};
}

void CMolFolderPar::Draw(DeviceContext& dc, const CRect& rect) {
    // The picture stands in for the icons. It starts 2 units past the indentation and its mark
    // ends at 2 + 24 + 4 = 30, short of the caption at 35.
    DrawMoleculePicture(dc, PictureIndex(), rect.left + level_ * kLevelIndent + kZoomBoxLeft,
                        rect.top + 1);
    CRect box{rect.left + level_ * kLevelIndent + kFolderTextRoom, rect.top, rect.right,
              rect.bottom};
    const LogFont previous = dc.SelectFont(resources_.BoldFont());
    dc.DrawText(text_.Raw(), box, kMoleculeCaptionFormat);
    dc.SelectFont(previous);
}

}  // namespace textview
