#include "uikit/KitFileDialog.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QStringList>
#include <QTreeView>
#include <algorithm>
#include <iterator>

#include "platform/qt/AnsiText.h"

using platform::qt::FromAnsi;

namespace uikit {

namespace {

// Paths are the file system's bytes, never the program's text: a name with letters beyond ASCII
// names the file the user sees in the dialog.
QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The share of the screen a file dialog opens over, at most, and room for a column's gap.
constexpr double kScreenShare = 0.6;
constexpr int kColumnSpare = 16;

// Opens the dialog large enough to show its places and every column of its files whole: the
// places as wide as their names; size, type and date as wide as their texts; the name taking
// the rest, at least three times its header's width; all within a share of the screen.
void SizeToShowColumns(QFileDialog& dialog) {
    auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* split = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (files == nullptr || places == nullptr || split == nullptr) {
        return;
    }
    QHeaderView* header = files->header();
    if (header->count() < 1) {
        return;
    }
    // The longest texts the columns after the name show, as the file list writes them.
    const QLocale locale;
    const QFontMetrics metrics(files->font());
    const QString samples[] = {
        locale.formattedDataSize(999 * 1024 + 1023),
        QStringLiteral("plain text document"),
        locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)), QLocale::ShortFormat),
    };
    int columns = 0;
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < header->count(); ++c) {
        const int text = c - 1 < static_cast<int>(std::size(samples))
                             ? metrics.horizontalAdvance(samples[c - 1])
                             : 0;
        const int width = std::max(header->sectionSizeHint(c), text) + kColumnSpare;
        header->setSectionResizeMode(c, QHeaderView::Interactive);
        header->resizeSection(c, width);
        columns += width;
    }
    const int name = header->sectionSizeHint(0) * 3;
    const int placesWidth =
        std::max(static_cast<const QAbstractItemView*>(places)->sizeHintForColumn(0), 0) +
        kColumnSpare;
    const int frame = dialog.sizeHint().width() - split->sizeHint().width();
    QSize wanted(std::max(frame, 0) + placesWidth + name + columns + kColumnSpare,
                 dialog.sizeHint().height() * 3 / 2);
    if (const QScreen* screen =
            dialog.screen() != nullptr ? dialog.screen() : QGuiApplication::primaryScreen()) {
        wanted = wanted.boundedTo(screen->availableGeometry().size() * kScreenShare);
    }
    dialog.resize(wanted.expandedTo(dialog.sizeHint()));
    split->setSizes({placesWidth, std::max(dialog.width() - placesWidth, 1)});
}

// Sets the request's name filters and starting folder on the dialog; returns the filters in
// request order so that the chosen one can be reported by its position.
QStringList ApplyFiltersAndFolder(QFileDialog& dialog, const FileDialogRequest& request) {
    QStringList filters;
    for (const FileDialogFilterEntry& entry : request.entries)
        filters << FromAnsi(FileDialogNameFilter(entry));
    dialog.setNameFilters(filters);
    if (!request.initialFolder.empty())
        dialog.setDirectory(PathText(request.initialFolder));
    return filters;
}

// Sizes the dialog as it shows, when its own widgets are made (a desktop's dialog sizes itself).
class ShowColumns final : public QObject {
public:
    explicit ShowColumns(QFileDialog& dialog) : QObject(&dialog) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !sized_) {
            sized_ = true;
            SizeToShowColumns(static_cast<QFileDialog&>(*watched));
        }
        return false;
    }

private:
    bool sized_ = false;
};

void OpenShowingColumns(QFileDialog& dialog) {
    new ShowColumns(dialog);  // owned by the dialog
}

}  // namespace

std::optional<FileDialogChoice> QtFileDialogService::Run(const FileDialogRequest& request) {
    QFileDialog dialog(owner_, FromAnsi(request.title));
    OpenShowingColumns(dialog);
    const bool save = request.mode == FileDialogRequest::save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = ApplyFiltersAndFolder(dialog, request);
    if (!request.initialPath.empty())
        dialog.selectFile(PathText(request.initialPath));
    if (!request.defaultSuffixes.empty())
        dialog.setDefaultSuffix(FromAnsi(request.defaultSuffixes.front()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileDialogChoice choice;
    choice.path = PathBytes(dialog.selectedFiles().front());
    choice.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return choice;
}

std::vector<std::string> QtFileDialogService::RunMultiple(const FileDialogRequest& request) {
    QFileDialog dialog(owner_, FromAnsi(request.title));
    OpenShowingColumns(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    ApplyFiltersAndFolder(dialog, request);
    std::vector<std::string> paths;
    if (dialog.exec() != QDialog::Accepted)
        return paths;
    QStringList chosen = dialog.selectedFiles();
    // The dialog answers only the names typed that its filter shows: the others typed with
    // them are the user's choice all the same.
    if (const auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        const QDir folder = dialog.directory();
        for (const std::string& name : TypedFileNames(PathBytes(typed->text()))) {
            const QString path = QDir::cleanPath(folder.absoluteFilePath(PathText(name)));
            if (!chosen.contains(path) && !QFileInfo(path).isDir())
                chosen << path;
        }
    }
    for (const QString& file : chosen)
        paths.push_back(PathBytes(file));
    return paths;
}

std::string NewDocumentFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return PathBytes(documents);
    }
    return PathBytes(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
}

}  // namespace uikit
