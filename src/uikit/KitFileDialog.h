#pragma once

// The kit's file dialog requests (uikit/model/FileDialog.h) answered with Qt's file dialog.

#include <string>

#include "uikit/model/FileDialog.h"

class QWidget;

class QtFileDialogService final : public FileDialogService {
public:
    explicit QtFileDialogService(QWidget* owner = nullptr) : owner_(owner) {}
    std::optional<FileDialogChoice> Run(const FileDialogRequest& request) override;
    std::vector<std::string> RunMultiple(const FileDialogRequest& request) override;

private:
    QWidget* owner_;
};

// The folder a new document is first saved to: the user's documents folder, else the home
// folder (never the folder a file was last read from, which may be anyone's).
std::string NewDocumentFolder();
