// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "values/values.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <optional>

namespace corvanta {

// One row of the image list. Every field is text, kept exactly as the user,
// the clipboard or a loaded file gave it; nothing is converted here.
struct ImageEntry
{
    QString frame;      // image file name without folder
    QString pause;      // milliseconds as text; the pause codes of values.h are special
    QString transition; // a transition code, or ""
    QString url;
    QString sound;
    // Words that stand for the picture where it cannot be seen (the alt text
    // of the web page's image); "" marks the picture as decorative. Only the
    // web pages and the record's optional last field carry it: the applet
    // has no such parameter.
    QString alt = {};
    // Where the picture and the sound are on this computer (absolute paths),
    // as they were picked or found; "" where only the folder settings say.
    // Kept in the record, for a record saved away from its pictures; the
    // applet and the web pages name the files by frame and sound alone.
    QString frameLocation = {};
    QString soundLocation = {};

    bool operator==(const ImageEntry& o) const
    {
        return frame == o.frame && pause == o.pause && transition == o.transition && url == o.url &&
               sound == o.sound && alt == o.alt && frameLocation == o.frameLocation &&
               soundLocation == o.soundLocation;
    }
    bool operator!=(const ImageEntry& o) const { return !(*this == o); }
};

// The five animation-wide settings, as typed.
struct AnimationSettings
{
    QString width;
    QString height;
    QString frameDir; // "Directory where images will reside:"
    QString soundDir; // "Directory where sounds will reside:"
    QString loop = kDefaultLoopText;
    // Named fields of a loaded record that this program does not know
    // ("name=value"), written back as they were.
    QStringList keptFields = {};

    bool operator==(const AnimationSettings& o) const
    {
        return width == o.width && height == o.height && frameDir == o.frameDir &&
               soundDir == o.soundDir && loop == o.loop && keptFields == o.keptFields;
    }
    bool operator!=(const AnimationSettings& o) const { return !(*this == o); }
};

// Sums over the image list that every change of the rows keeps current, so
// that the applet snippet and the record file can size their text without a
// pass over a long list.
struct ImageListTotals
{
    // Characters of each field over all rows.
    qsizetype frameChars = 0;
    qsizetype pauseChars = 0;
    qsizetype transitionChars = 0;
    qsizetype urlChars = 0;
    qsizetype soundChars = 0;
    // Rows whose field is "".
    qsizetype emptyPauses = 0;
    qsizetype emptyTransitions = 0;
    qsizetype emptyUrls = 0;
    qsizetype emptySounds = 0;
    // Rows whose transition is exactly "Random", the applet's own random
    // choice among its transitions.
    qsizetype randomTransitions = 0;

    bool operator==(const ImageListTotals& o) const;
    bool operator!=(const ImageListTotals& o) const { return !(*this == o); }
};

class AnimationModel;

// The document the Animator page edits: an ordered image list with a single
// selected row (or none) and the animation settings. Rows are inserted and
// removed whole, so the five columns shown on screen never differ in length.
//
// An Animation is made whole (empty, or from settings and rows) and then
// read; only AnimationModel changes one, so that every change of the
// document goes through its item model and its undo history.
class Animation
{
public:
    static constexpr int NoSelection = -1;

    Animation() = default;
    // Settings and rows as a record gave them; no row selected.
    Animation(const AnimationSettings& settings, QVector<ImageEntry> rows);

    AnimationSettings settings;

    const QVector<ImageEntry>& images() const { return m_images; }
    int rowCount() const { return int(m_images.size()); }
    // Index of the selected row, or NoSelection.
    int selection() const { return m_selection; }
    // Lengths and counts over all rows, always current.
    const ImageListTotals& totals() const { return m_totals; }
    // The same sums counted afresh from the rows.
    static ImageListTotals countTotals(const QVector<ImageEntry>& rows);

    // Where Add puts a new row right now: with no selection, or with the
    // last row selected, at the end; otherwise in front of the selected
    // row, which stays selected.
    int addIndex() const;
    // Where Paste puts a new row right now: in front of the selected row,
    // which stays selected, or, with no selection, at the end (and then row
    // 0 becomes the selected row).
    int pasteIndex() const;

private:
    friend class AnimationModel;

    // Selects row i; any i outside the list clears the selection.
    void select(int i);
    // Replaces the properties of row i with those of `properties` (pause,
    // transition, URL, sound and text alternative); its name is kept. i must
    // be a valid row.
    void setProperties(int i, const ImageEntry& properties);
    // Row i's picture is at `location` (absolute; "" for where the folder
    // settings say). i must be a valid row.
    void setFrameLocation(int i, const QString& location) { m_images[i].frameLocation = location; }
    // New Animation: removes every row and empties the two folders, width
    // and height. The loop text is kept.
    void reset();
    // Inserts rows, properties included, in front of row `at` (rowCount()
    // appends). A selected row at or after `at` moves down with its image,
    // so the same image stays selected.
    void insertRows(int at, const QVector<ImageEntry>& rows);
    // Removes `count` rows from `at` on. When the selected row is among them
    // no row is selected; a selected row after them moves up with its image.
    void removeRows(int at, int count);
    // Moves rows [first, first + count) in front of row `destination`, an
    // index of the list before the move that is not inside the moved rows
    // (nor just after them). The selection follows its image.
    void moveRows(int first, int count, int destination);
    // Load Animation: takes the settings and rows of a record; no selection.
    void replaceAll(const AnimationSettings& newSettings, QVector<ImageEntry> rows);
    void clearRows();

    QVector<ImageEntry> m_images;
    int m_selection = NoSelection;
    ImageListTotals m_totals;
};

} // namespace corvanta
