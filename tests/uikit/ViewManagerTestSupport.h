#pragma once

// A document frame of three titled views with a view manager over an in-memory profile that
// keeps the messages it would show; and the widget tree of a frame as text.

#include <QSplitter>
#include <QTabWidget>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/Profile.h"
#include "uikit/ViewManager.h"

namespace test_support {

inline const char* const kViewTitles[] = {"Info pane", "Sequence pane", "Chromatogram pane"};

struct ViewFrame {
    explicit ViewFrame(platform::Profile& profile, QSize size = {600, 400})
        : manager(profile, [this](const std::string& text) { messages.push_back(text); }) {
        frame.resize(size);
        for (int i = 0; i < 3; ++i) {
            auto* view = new QWidget(&frame);  // owned by the frame
            view->setWindowTitle(QString::fromLatin1(kViewTitles[i]));
            view->setObjectName(QString::number(i));
            views.push_back(view);
            manager.AddView(view);
        }
        manager.SetFrame(&frame);
        frame.show();
    }

    // What a frame does when its client area is made: the layout from its settings, stored
    // as the last layout, then the stored layout applied with its sizes.
    bool Open(const std::string& section, const std::string& layout) {
        std::string error;
        if (!manager.ParseLayout(false, layout, error) || !manager.CreateLayoutWindows())
            return false;
        manager.SetBaseLayoutIfEmpty(layout);
        manager.SaveLastLayout(section);
        return manager.ApplyStoredLayout(section, layout);
    }

    QWidget frame;
    std::vector<QWidget*> views;
    std::vector<std::string> messages;
    uikit::CViewManager manager;
};

// The windows under `pane` as a layout string: "(" for a splitter side by side, "{" for a
// stacked one, "[" for a tab holder, views by their number.
inline std::string DescribePanes(const QWidget* pane) {
    std::string text;
    auto members = [&](const std::vector<QWidget*>& children, char open, char close) {
        text += open;
        for (std::size_t i = 0; i < children.size(); ++i)
            text += (i > 0 ? "," : "") + DescribePanes(children[i]);
        text += close;
    };
    if (const auto* splitter = qobject_cast<const QSplitter*>(pane)) {
        std::vector<QWidget*> children;
        for (int i = 0; i < splitter->count(); ++i)
            children.push_back(splitter->widget(i));
        const bool row = splitter->orientation() == Qt::Horizontal;
        members(children, row ? '(' : '{', row ? ')' : '}');
    } else if (const auto* tabs = qobject_cast<const QTabWidget*>(pane)) {
        std::vector<QWidget*> children;
        for (int i = 0; i < tabs->count(); ++i)
            children.push_back(tabs->widget(i));
        members(children, '[', ']');
    } else if (pane != nullptr) {
        text += pane->objectName().toStdString();
    }
    return text;
}

inline std::vector<int> SplitterSizes(const QWidget* window) {
    const auto* splitter = qobject_cast<const QSplitter*>(window);
    if (splitter == nullptr)
        return {};
    const QList<int> sizes = splitter->sizes();
    return {sizes.begin(), sizes.end()};
}

}  // namespace test_support
