// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/typewritersettings.h"

#include <QObject>

class QSettings;

namespace corvanta {

// The typewriter text as a document: the Typewriter page's settings, all
// text as typed or chosen. Every setter that really changes a value emits
// changed() once, after the value has been taken; writing the value a field
// already holds emits nothing. The text goes into no file of the user's; it
// is kept for the next run in the program's settings instead.
class TypewriterDocument : public QObject
{
    Q_OBJECT

public:
    explicit TypewriterDocument(QObject* parent = nullptr);
    explicit TypewriterDocument(const TypewriterSettings& settings, QObject* parent = nullptr);

    const TypewriterSettings& settings() const { return m_settings; }
    // Takes every field at once (settings kept from an earlier run, say):
    // one changed() when any field differs.
    void setSettings(const TypewriterSettings& settings);

    // Takes the fields that `store` kept from the last run; a field never
    // kept keeps its value.
    void restoreFrom(const QSettings& store);
    // Keeps every field in `store` for the next run, and writes the store.
    void keepIn(QSettings& store) const;

    void setText(const QString& text);
    void setFontName(const QString& fontName);
    void setFontSize(const QString& fontSize);
    void setTextColour(const QString& colour);
    void setBackgroundImage(const QString& image);
    void setBackgroundColour(const QString& colour);
    void setLoop(const QString& loop);
    void setWidth(const QString& width);
    void setHeight(const QString& height);
    void setSpeed(const QString& speed);

signals:
    void changed();

private:
    void set(QString TypewriterSettings::*field, const QString& value);

    TypewriterSettings m_settings;
};

} // namespace corvanta
