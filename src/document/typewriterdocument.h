#pragma once

#include "model/typewritersettings.h"

#include <QObject>

namespace corvanta {

// The typewriter text as a document: the Typewriter page's settings, all
// text as typed or chosen. Every setter that really changes a value emits
// changed() once, after the value has been taken; writing the value a field
// already holds emits nothing. Nothing here is written to a file.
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
