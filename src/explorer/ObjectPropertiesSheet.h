#pragma once

// The explorer's object properties sheet: a "General" page with the object's image, name, type
// and a table of property and value rows, and for an assembly the "Parents" and "Descendants"
// pages that show its chain of parent assemblies and its subtree.

#include "explorer/model/ObjectProperties.h"
#include "uikit/WyvPropertySheet.h"

namespace explorer {

class CXTableBox;

}  // namespace explorer

class QLabel;
class QTreeWidget;

namespace platform {
class Profile;
}

namespace explorer {

class ObjectPropsPage : public uikit::CWyvPropertyPage {
public:
    // The table box keeps its column widths in the profile section "ObjectPropsPage Table".
    ObjectPropsPage(const ObjectPropertySheet& sheet, platform::Profile& profile,
                    QWidget* parent = nullptr);

    void AddProperty(const std::string& name, const std::string& value);
    CXTableBox* Table() const { return table_; }
    QLabel* NameLabel() const { return name_; }

private:
    QLabel* name_;
    QLabel* type_;
    CXTableBox* table_;
};

class ObjectRelativesPage : public uikit::CWyvPropertyPage {
public:
    ObjectRelativesPage(const CKySeqProject* project, int dataKind, const CObjInfo& assembly,
                        bool parents, QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return tree_; }

private:
    QLabel* heading_;
    QTreeWidget* tree_;
};

// The sheet, captioned as `sheet` says, owned by the frame: the general page, and for an
// assembly the relatives pages.
class ObjectPropertiesSheet : public uikit::CWyvPropertySheet {
public:
    ObjectPropertiesSheet(const ObjectPropertySheet& sheet, const CKySeqProject* project,
                          int dataKind, const CObjInfo& object, platform::Profile& profile,
                          QWidget* frame);
};

// Runs the sheet modally; the window that had the focus gets it back afterwards.
void RunObjectPropertiesSheet(const ObjectPropertySheet& sheet, const CKySeqProject* project,
                              int dataKind, const CObjInfo& object, platform::Profile& profile,
                              QWidget* frame);

}  // namespace explorer
