#pragma once

// The Edit dialog of a fragment or contig from the explorer: its name, description and comment.

#include <QDialog>

#include "explorer/model/ObjectRules.h"

class QLineEdit;
class QPlainTextEdit;

namespace explorer {

class ObjectEditDialog : public QDialog {
public:
    ObjectEditDialog(const ObjectEditText& text, QWidget* parent);
    // The texts as edited (the comment's lines joined with "\r\n").
    ObjectEditText Text() const;

private:
    QLineEdit* name_;
    QLineEdit* description_;
    QPlainTextEdit* comment_;
};

// Runs the dialog over the texts; true on OK with the texts replaced.
bool RunObjectEditDialog(ObjectEditText& text, QWidget* parent);

}  // namespace explorer
