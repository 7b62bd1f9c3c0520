#include "model/animation.h"

namespace corvanta {

int Animation::addIndex() const
{
    if (m_selection == NoSelection || m_selection == rowCount() - 1)
        return rowCount();
    return m_selection;
}

int Animation::pasteIndex() const
{
    return m_selection == NoSelection ? rowCount() : m_selection;
}

int Animation::add(const QString& frame)
{
    const int at = addIndex();
    m_images.insert(at, ImageEntry{frame, {}, {}, {}, {}});
    // Inserting in front of the selected row moves it down by one; the same
    // image stays selected.
    if (m_selection != NoSelection && at <= m_selection)
        ++m_selection;
    return at;
}

int Animation::paste(const QString& text)
{
    const int at = pasteIndex();
    m_images.insert(at, ImageEntry{text, {}, {}, {}, {}});
    if (m_selection == NoSelection)
        m_selection = 0;
    else
        ++m_selection;
    return at;
}

std::optional<QString> Animation::copySelected() const
{
    if (m_selection == NoSelection)
        return std::nullopt;
    return m_images.at(m_selection).frame;
}

std::optional<QString> Animation::cutSelected()
{
    auto frame = copySelected();
    if (frame)
        removeSelected();
    return frame;
}

bool Animation::removeSelected()
{
    if (m_selection == NoSelection)
        return false;
    m_images.removeAt(m_selection);
    m_selection = NoSelection;
    return true;
}

bool Animation::deselect()
{
    if (m_selection == NoSelection)
        return false;
    m_selection = NoSelection;
    return true;
}

void Animation::clearImages()
{
    m_images.clear();
    m_selection = NoSelection;
}

void Animation::select(int i)
{
    m_selection = (i >= 0 && i < rowCount()) ? i : NoSelection;
}

void Animation::setProperties(int i, const QString& pause, const QString& transition,
                              const QString& url, const QString& sound)
{
    ImageEntry& row = m_images[i];
    row.pause = pause;
    row.transition = transition;
    row.url = url;
    row.sound = sound;
}

void Animation::reset()
{
    clearImages();
    settings.frameDir.clear();
    settings.soundDir.clear();
    settings.width.clear();
    settings.height.clear();
}

void Animation::replaceAll(const AnimationSettings& newSettings, QVector<ImageEntry> rows)
{
    settings = newSettings;
    m_images = std::move(rows);
    m_selection = NoSelection;
}

} // namespace corvanta
