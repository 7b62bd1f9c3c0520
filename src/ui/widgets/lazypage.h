// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QWidget>
#include <functional>

namespace corvanta {

// A page of the tab control whose controls are made the first time it is
// shown. The window then appears without building, measuring and laying out
// pages that the user may never open.
class LazyPage : public QWidget
{
public:
    // `build` makes the page's contents as a child of the given parent.
    using Builder = std::function<QWidget*(QWidget* parent)>;

    explicit LazyPage(Builder build, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The page's contents, made now if they are not yet.
    QWidget* content();

    Builder m_build;
    QWidget* m_content = nullptr;
};

} // namespace corvanta
