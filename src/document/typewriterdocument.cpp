// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "document/typewriterdocument.h"

#include <QSettings>

namespace corvanta {

namespace {

// Where each field is kept between runs.
struct KeptField
{
    // Key under which QSettings keeps the field, grouped under "typewriter/".
    const char* key;
    // Every kept field is a QString member, so restoreFrom() can read each back with toString()
    // and keepIn() can store it as it stands.
    QString TypewriterSettings::*field;
};

// Both restoreFrom() and keepIn() walk this one table, so a field listed here is kept and restored
// alike, and one left out is neither.
const KeptField kKeptFields[] = {
    {"typewriter/text", &TypewriterSettings::text},
    {"typewriter/fontName", &TypewriterSettings::fontName},
    {"typewriter/fontSize", &TypewriterSettings::fontSize},
    {"typewriter/textColour", &TypewriterSettings::textColour},
    {"typewriter/backgroundImage", &TypewriterSettings::backgroundImage},
    {"typewriter/backgroundColour", &TypewriterSettings::backgroundColour},
    {"typewriter/loop", &TypewriterSettings::loop},
    {"typewriter/width", &TypewriterSettings::width},
    {"typewriter/height", &TypewriterSettings::height},
    {"typewriter/speed", &TypewriterSettings::speed},
};

} // namespace

TypewriterDocument::TypewriterDocument(QObject* parent) : QObject(parent) {}

TypewriterDocument::TypewriterDocument(const TypewriterSettings& settings, QObject* parent)
    : QObject(parent), m_settings(settings)
{
}

void TypewriterDocument::setSettings(const TypewriterSettings& settings)
{
    // Taking settings equal to the current ones emits nothing.
    if (settings == m_settings)
        return;
    m_settings = settings;
    // Emitted after the assignment, so a slot that reads settings() sees the new values.
    emit changed();
}

void TypewriterDocument::restoreFrom(const QSettings& store)
{
    // Starts from the current values and ends in one setSettings() call, so however many keys the
    // store holds there is at most one changed().
    TypewriterSettings kept = m_settings;
    for (const KeptField& f : kKeptFields) {
        const QString key = QLatin1String(f.key);
        // A key the store never held leaves the field as it is instead of clearing it to an empty
        // string.
        if (store.contains(key))
            kept.*f.field = store.value(key).toString();
    }
    setSettings(kept);
}

void TypewriterDocument::keepIn(QSettings& store) const
{
    for (const KeptField& f : kKeptFields)
        store.setValue(QLatin1String(f.key), m_settings.*f.field);
    // Writes the values to lasting storage now rather than leaving that to QSettings later.
    store.sync();
}

// Shared by every single-field setter below, which pass the member pointer of their own field.
void TypewriterDocument::set(QString TypewriterSettings::*field, const QString& value)
{
    // Compared as text: "" and a null QString are the same value.
    if (m_settings.*field == value)
        return;
    m_settings.*field = value;
    // As in setSettings(), the signal comes only after the new value is held.
    emit changed();
}

void TypewriterDocument::setText(const QString& text)
{
    set(&TypewriterSettings::text, text);
}

void TypewriterDocument::setFontName(const QString& fontName)
{
    set(&TypewriterSettings::fontName, fontName);
}

void TypewriterDocument::setFontSize(const QString& fontSize)
{
    set(&TypewriterSettings::fontSize, fontSize);
}

void TypewriterDocument::setTextColour(const QString& colour)
{
    set(&TypewriterSettings::textColour, colour);
}

void TypewriterDocument::setBackgroundImage(const QString& image)
{
    set(&TypewriterSettings::backgroundImage, image);
}

void TypewriterDocument::setBackgroundColour(const QString& colour)
{
    set(&TypewriterSettings::backgroundColour, colour);
}

void TypewriterDocument::setLoop(const QString& loop)
{
    set(&TypewriterSettings::loop, loop);
}

void TypewriterDocument::setWidth(const QString& width)
{
    set(&TypewriterSettings::width, width);
}

void TypewriterDocument::setHeight(const QString& height)
{
    set(&TypewriterSettings::height, height);
}

void TypewriterDocument::setSpeed(const QString& speed)
{
    set(&TypewriterSettings::speed, speed);
}

} // namespace corvanta
