#include "uikit/KitFileDialog.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/qt/AnsiText.h"

using platform::qt::FromAnsi;
using platform::qt::ToAnsi;

std::optional<FileDialogChoice> QtFileDialogService::Run(const FileDialogRequest& request) {
    QFileDialog dialog(owner_, FromAnsi(request.title));
    const bool save = request.mode == FileDialogRequest::save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const FileDialogFilterEntry& entry : request.entries)
        filters << FromAnsi(FileDialogNameFilter(entry));
    dialog.setNameFilters(filters);
    if (!request.initialFolder.empty())
        dialog.setDirectory(FromAnsi(request.initialFolder));
    if (!request.initialPath.empty())
        dialog.selectFile(FromAnsi(request.initialPath));
    if (!request.defaultSuffixes.empty())
        dialog.setDefaultSuffix(FromAnsi(request.defaultSuffixes.front()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileDialogChoice choice;
    choice.path = ToAnsi(dialog.selectedFiles().front());
    choice.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return choice;
}

std::vector<std::string> QtFileDialogService::RunMultiple(const FileDialogRequest& request) {
    QFileDialog dialog(owner_, FromAnsi(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    QStringList filters;
    for (const FileDialogFilterEntry& entry : request.entries)
        filters << FromAnsi(FileDialogNameFilter(entry));
    dialog.setNameFilters(filters);
    if (!request.initialFolder.empty())
        dialog.setDirectory(FromAnsi(request.initialFolder));
    std::vector<std::string> paths;
    if (dialog.exec() == QDialog::Accepted) {
        for (const QString& file : dialog.selectedFiles())
            paths.push_back(ToAnsi(file));
    }
    return paths;
}
