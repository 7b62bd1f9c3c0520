// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QHash>
#include <QLabel>
#include <QSet>

namespace corvanta {

// The help line at the bottom of the Typewriter page: explains the control
// under the mouse pointer (or, for some, the control last clicked), and is
// emptied by moving over the bare parts of the areas around the controls.
//
// It is two lines high at least, and as many more as the longest of its
// texts needs at the width it gets, so that no help text is cut off
// whatever the font and the window's size.
class HelpLine : public QLabel
{
    Q_OBJECT

public:
    explicit HelpLine(QWidget* parent);

    // Moving the pointer onto `control` shows `text`.
    void explainOnHover(QWidget* control, const QString& text);
    // A left click on `control` shows `text` (the button released over it);
    // moving over it does not.
    void explainOnClick(QWidget* control, const QString& text);
    // Moving the pointer over `area` empties the line. Only the area's own
    // surface counts, not the children that cover it.
    void clearOnHover(QWidget* area);

    // A wrapped QLabel answers for a width only while it holds text; the
    // line is empty until the pointer first rests on a control.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // Two lines; the layouts ask heightForWidth() for more at the width
    // they give.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearIfBare(QWidget* area, const QPoint& pos);
    int verticalMargins() const;
    int twoLines() const;

    QHash<const QObject*, QString> m_hoverTexts;
    QHash<const QObject*, QString> m_clickTexts;
    QSet<const QObject*> m_clearAreas;
};

} // namespace corvanta
