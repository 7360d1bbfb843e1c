#include "uikit/KitFileDialog.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/qt/AnsiText.h"

using platform::qt::FromAnsi;
using platform::qt::ToAnsi;

namespace {

// Sets the request's name filters and starting folder on the dialog; returns the filters in
// request order so that the chosen one can be reported by its position.
QStringList ApplyFiltersAndFolder(QFileDialog& dialog, const FileDialogRequest& request) {
    QStringList filters;
    for (const FileDialogFilterEntry& entry : request.entries)
        filters << FromAnsi(FileDialogNameFilter(entry));
    dialog.setNameFilters(filters);
    if (!request.initialFolder.empty())
        dialog.setDirectory(FromAnsi(request.initialFolder));
    return filters;
}

}  // namespace

std::optional<FileDialogChoice> QtFileDialogService::Run(const FileDialogRequest& request) {
    QFileDialog dialog(owner_, FromAnsi(request.title));
    const bool save = request.mode == FileDialogRequest::save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = ApplyFiltersAndFolder(dialog, request);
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
    ApplyFiltersAndFolder(dialog, request);
    std::vector<std::string> paths;
    if (dialog.exec() == QDialog::Accepted) {
        for (const QString& file : dialog.selectedFiles())
            paths.push_back(ToAnsi(file));
    }
    return paths;
}
