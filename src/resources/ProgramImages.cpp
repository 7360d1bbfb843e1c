#include "resources/ProgramImages.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <optional>
#include <utility>

namespace resources {

namespace {

constexpr char kImageFolder[] = ":/quorvane/images/";
constexpr char kCursorFolder[] = ":/quorvane/cursors/";
constexpr char kAnimationFrame[] = ":/quorvane/animation/assembly-%1.svg";
constexpr char kProgramIconName[] = "quorvane";

// The cursors are drawn on 32 units, the size cursors have on every desktop; the hot spot of a
// sizing cursor is its middle, that of a selecting arrow its tip.
constexpr int kCursorSize = 32;
struct CursorLook {
    const char* name;
    QPoint hotSpot;
};
constexpr CursorLook kCursorLooks[] = {{"size-column", {16, 16}},
                                       {"size-row", {16, 16}},
                                       {"select-column", {16, 29}},
                                       {"select-row", {29, 16}}};

// The program's images that stand for a standard action or object of the desktop: the theme's
// icon where the desktop has one, else the program's own.
constexpr std::array<std::pair<std::string_view, std::string_view>, 29> kThemeNames{{
    {"open-project", "document-open"},
    {"save", "document-save"},
    {"save-as", "document-save-as"},
    {"revert", "document-revert"},
    {"print", "document-print"},
    {"print-preview", "document-print-preview"},
    {"print-setup", "document-page-setup"},
    {"exit", "application-exit"},
    {"undo", "edit-undo"},
    {"cut", "edit-cut"},
    {"copy", "edit-copy"},
    {"paste", "edit-paste"},
    {"delete", "edit-delete"},
    {"find", "edit-find"},
    {"select-all", "edit-select-all"},
    {"properties", "document-properties"},
    {"refresh", "view-refresh"},
    {"sort-ascending", "view-sort-ascending"},
    {"sort-descending", "view-sort-descending"},
    {"about", "help-about"},
    {"help-topics", "help-contents"},
    {"close-window", "window-close"},
    {"redo", "edit-redo"},
    {"zoom-in", "zoom-in"},
    {"zoom-out", "zoom-out"},
    {"fit-to-screen", "zoom-fit-best"},
    {"bold", "format-text-bold"},
    {"italic", "format-text-italic"},
    {"underline", "format-text-underline"},
}};

QString NameText(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The SVG drawn at the size (an invalid size: its own), over transparency; null when it cannot
// be read.
QImage RenderSvg(const QByteArray& svg, QSize size) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        return {};
    }
    QImage image(size.isValid() ? size : renderer.defaultSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The icon of one of the program's own SVG images, read when it is first drawn or measured: a
// window names the images of every command of its menus and toolbars, and reading an SVG to make
// its icon costs as much as drawing it. Every question goes to the icon Qt makes of the file,
// made at the first; the image is known to be there (HasImage) and valid.
class DeferredSvgEngine final : public QIconEngine {
public:
    explicit DeferredSvgEngine(QString path) : path_(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    // Qt asks for the device pixels of a size at a scale; the icon is asked for the size.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        const QSize logical(qRound(size.width() / scale), qRound(size.height() / scale));
        return Icon().pixmap(logical, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("svg"); }
    QIconEngine* clone() const override { return new DeferredSvgEngine(*this); }
    bool isNull() override { return false; }

private:
    DeferredSvgEngine(const DeferredSvgEngine&) = default;

    const QIcon& Icon() {
        if (!icon_) {
            icon_.emplace(path_);
        }
        return *icon_;
    }

    QString path_;
    std::optional<QIcon> icon_;
};

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QString ImagePath(std::string_view name) {
    return QString::fromLatin1(kImageFolder) + NameText(name) + QStringLiteral(".svg");
}

bool HasImage(std::string_view name) {
    return !name.empty() && QFile::exists(ImagePath(name));
}

std::string_view ThemeNameOf(std::string_view name) {
    for (const auto& [own, theme] : kThemeNames) {
        if (own == name) {
            return theme;
        }
    }
    return {};
}

QIcon OwnImage(std::string_view name) {
    return HasImage(name) ? QIcon(new DeferredSvgEngine(ImagePath(name))) : QIcon();
}

QByteArray ImageSource(std::string_view name) {
    return name.empty() ? QByteArray() : FileBytes(ImagePath(name));
}

QImage RenderImage(std::string_view name, QSize size) {
    return RenderSvg(ImageSource(name), size);
}

QIcon ProgramImage(std::string_view name) {
    QIcon own = OwnImage(name);
    const std::string_view theme = ThemeNameOf(name);
    if (theme.empty()) {
        return own;
    }
    return own.isNull() ? QIcon::fromTheme(NameText(theme))
                        : QIcon::fromTheme(NameText(theme), own);
}

QIcon ProgramIcon() {
    return OwnImage(kProgramIconName);
}

QCursor MakeCursor(ProgramCursor cursor) {
    const CursorLook& look = kCursorLooks[static_cast<std::size_t>(cursor)];
    const QString path = QString::fromLatin1(kCursorFolder) + QString::fromLatin1(look.name) +
                         QStringLiteral(".svg");
    const QPixmap pixmap =
        QPixmap::fromImage(RenderSvg(FileBytes(path), QSize(kCursorSize, kCursorSize)));
    return pixmap.isNull() ? QCursor(Qt::ArrowCursor)
                           : QCursor(pixmap, look.hotSpot.x(), look.hotSpot.y());
}

std::vector<QPixmap> AssemblyAnimationFrames() {
    std::vector<QPixmap> frames;
    for (int index = 0;; ++index) {
        const QString path = QString::fromLatin1(kAnimationFrame).arg(index);
        if (!QFile::exists(path)) {
            break;
        }
        frames.push_back(QPixmap::fromImage(RenderSvg(FileBytes(path), QSize())));
    }
    return frames;
}

}  // namespace resources
