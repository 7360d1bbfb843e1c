#pragma once

// The kit's file dialog requests (uikit/model/FileDialog.h) answered with Qt's file dialog.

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
