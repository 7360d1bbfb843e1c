#pragma once

// The visible kinds of the outline: a folder is a collapsible group with a caption line (an
// open/close box, a folder picture and the caption), and a line is one line of text with up to
// two icons, a font kind and hyperlink anchors. Both keep the text as the builder gave it, which
// is printed and written, and the renderer's markup made of it, which is measured and drawn.
// Builder text is data: its backslashes and braces show as written. Program code that wants
// formatting passes markup through the explicit markup setters.

#include <string>
#include <string_view>

#include "textview/model/Anchors.h"
#include "textview/model/Paragraph.h"

namespace textview {

// The shown text of a line or caption: its markup, anchors and the way it is measured, drawn
// and asked about links.
class LinkedText {
public:
    void Set(std::string_view raw, bool isMarkup);
    const std::string& Raw() const { return raw_; }
    // The text as a reader sees it, for paper and files: links give their text only, and the
    // escapes of markup are undone.
    std::string Shown() const;
    bool IsEmpty() const { return raw_.empty(); }
    // The width of the markup in the font.
    int Measure(ParagraphResources& resources, const platform::LogFont& font) const;
    // Draws the markup from `textLeft` with its top 2 pixels below the rectangle's top.
    void Draw(ParagraphResources& resources, platform::DeviceContext& dc,
              const platform::LogFont& font, const CRect& rect, int textLeft, bool selected);
    bool HasAnchors() const { return anchors_.GetCount() > 0; }
    void MouseOver(ParagraphResources& resources, int x, int y) const;
    bool WantsLinkCursor(int x, int y) const;
    bool Follow(ParagraphResources& resources, int x, int y) const;
    const CAnchorsCollection& Anchors() const { return anchors_; }

private:
    std::string raw_;
    bool isMarkup_ = false;
    std::string markup_;
    CAnchorsCollection anchors_;
};

class CLinePar : public CParagraph {
public:
    explicit CLinePar(ParagraphResources& resources, std::intptr_t itemData = 0);

    bool SetText(std::string_view text, int fontKind, int icon1, int icon2);
    // The same for text that program code wrote as markup.
    bool SetMarkupText(std::string_view markup, int fontKind, int icon1, int icon2);
    bool ReplaceText(std::string_view text);
    const platform::LogFont& GetFont() const { return resources_.FontOf(fontKind_); }
    int GetFontKind() const { return fontKind_; }
    const CAnchorsCollection& Anchors() const { return text_.Anchors(); }

    int CalcWidth() override;
    void Draw(platform::DeviceContext& dc, const CRect& rect) override;
    CSize GetSize(platform::DeviceContext& dc) override;
    bool OnMouseOver(unsigned flags, int x, int y) override;
    bool OnSetCursor(int x, int y) override;
    bool OnClick(unsigned flags, int x, int y) override;
    bool AppendToList(ParagraphList& list) override;
    void Print(CTVPrintContext& context) override;
    void Write(CTVWriter& writer) override;
    void ApplyRecursive(int code) override;
    int UpdateItemSel(ParagraphList& list) override;
    void UpdateBoxSel(ParagraphList& list) override;
    std::string GetText() const override { return text_.Raw(); }
    int GetIcon1() const override { return icon1_; }
    int GetIcon2() const override { return icon2_; }

protected:
    LinkedText text_;
    int fontKind_ = fontText;
    int icon1_ = -1;
    int icon2_ = -1;
};

// A line with a type: types 1 and 5 show, print and write as captions (type 1 with a text page
// picture), type 2 shows a link box, other types are plain lines.
class CRefLinePar : public CLinePar {
public:
    explicit CRefLinePar(ParagraphResources& resources, std::intptr_t itemData = 0)
        : CLinePar(resources, itemData) {}

    bool SetRefText(std::string_view text, int type);
    int GetType() const { return type_; }

    CSize GetSize(platform::DeviceContext& dc) override;
    bool PtInZoomBox(int x, int y) const override;
    void Print(CTVPrintContext& context) override;
    void Write(CTVWriter& writer) override;
    int GetTextLeft() const override;
    int GetIcon1() const override;
    int GetIcon2() const override;

private:
    bool IsCaption() const { return type_ == 1 || type_ == 5; }
    int type_ = 0;
};

class CFolderPar : public CGroupPar {
public:
    // The icon is derived from the children and the state.
    static constexpr int kDerivedIcon = -2;

    explicit CFolderPar(ParagraphResources& resources, std::intptr_t itemData = 0);

    // Stores the caption and opens the folder; `icon2` replaces the folder picture unless it
    // is kDerivedIcon.
    bool SetCaption(std::string_view caption, int icon2 = kDerivedIcon);
    std::string GetCaption() const { return text_.Raw(); }
    const CAnchorsCollection& Anchors() const { return text_.Anchors(); }

    int CalcWidth() override;
    void Draw(platform::DeviceContext& dc, const CRect& rect) override;
    CSize GetSize(platform::DeviceContext& dc) override;
    bool OnMouseOver(unsigned flags, int x, int y) override;
    bool OnSetCursor(int x, int y) override;
    bool OnClick(unsigned flags, int x, int y) override;
    bool PtInZoomBox(int x, int y) const override;
    bool OnDoubleClick(int index, OutlineView* view) override;
    bool InsertIntoList(ParagraphList& list, int& index) override;
    bool AppendToList(ParagraphList& list) override;
    void Print(CTVPrintContext& context) override;
    void Write(CTVWriter& writer) override;
    bool DoCommand(int code) override;
    bool CanDoCommand(int query) const override;
    void ApplyRecursive(int code) override;
    int UpdateItemSel(ParagraphList& list) override;
    void UpdateBoxSel(ParagraphList& list) override;
    bool HasSelection() const override;
    CParagraph* AddChild(std::unique_ptr<CParagraph> child, KeyCompare compare,
                         ParagraphKey key) override;
    int GetTextLeft() const override { return level_ * kLevelIndent + 32; }
    int GetIcon1() const override;
    int GetIcon2() const override;

protected:
    LinkedText text_;

private:
    int icon1Override_ = kDerivedIcon;
    int icon2Override_ = kDerivedIcon;
};

// A folder that shows a molecule: a picture of its own chosen by the folder's state and a
// second state, and its caption as plain text (no markup, no links).
class CMolFolderPar : public CFolderPar {
public:
    static constexpr int kPictureWidth = 30;

    CMolFolderPar(ParagraphResources& resources, std::intptr_t itemData);

    bool SetCaptions(std::string_view caption, std::string_view secondCaption, int secondState);
    // The picture shown: 1 when open, plus 2 when the second state is open.
    int PictureIndex() const;

    CSize GetSize(platform::DeviceContext& dc) override;
    void Draw(platform::DeviceContext& dc, const CRect& rect) override;

private:
    int secondState_ = 0;
    std::string secondCaption_;
};

}  // namespace textview
