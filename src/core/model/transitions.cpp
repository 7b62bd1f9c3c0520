// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "model/transitions.h"

#include <QCoreApplication>
#include <array>

namespace corvanta {

namespace {

struct KindRow
{
    const char* kind;
    const char* caption;
    const char* directions; // the offered codes, in order
    DirectionBoxAction action;
    const char* description;
};

// The kind table, in the order the kind box lists the kinds.
const std::array<KindRow, 9> kKinds{{
    {"random", QT_TRANSLATE_NOOP("Transitions", "Direction:"), "",
     DirectionBoxAction::EmptyAndDisable,
     QT_TRANSLATE_NOOP("Transitions", "This causes the applet to randomly pick a transition.")},
    {"expand", QT_TRANSLATE_NOOP("Transitions", "Expand from:"), "12345678r",
     DirectionBoxAction::Refill,
     QT_TRANSLATE_NOOP(
         "Transitions",
         "Causes the new image to start at a point and slowly 'grow' so that it covers the old "
         "frame.")},
    {"overwrite", QT_TRANSLATE_NOOP("Transitions", "Direction:"), "", DirectionBoxAction::Disable,
     QT_TRANSLATE_NOOP(
         "Transitions",
         "This is the default transition which simply writes the new image right overtop the old "
         "image.")},
    {"scroll", QT_TRANSLATE_NOOP("Transitions", "Scroll In from:"), "2468r",
     DirectionBoxAction::Refill,
     QT_TRANSLATE_NOOP(
         "Transitions",
         "Causes the new image to slide in slowly from a particular direction pushing the existing "
         "picture out of the frame.")},
    {"shrink", QT_TRANSLATE_NOOP("Transitions", "Shrink down to:"), "12345678r",
     DirectionBoxAction::Refill,
     QT_TRANSLATE_NOOP(
         "Transitions",
         "Causes the existing image to collapse to a point, revealing the new image.")},
    {"shutter", QT_TRANSLATE_NOOP("Transitions", "Direction:"), "",
     DirectionBoxAction::EmptyAndDisable,
     QT_TRANSLATE_NOOP("Transitions", "Causes the border of the image frame to close over the old "
                                      "image completely then open up, "
                                      "revealing the next image.")},
    {"slidein", QT_TRANSLATE_NOOP("Transitions", "Slide In from:"), "12345678r",
     DirectionBoxAction::Refill,
     QT_TRANSLATE_NOOP("Transitions", "Causes the new image to slide in slowly from a particular "
                                      "direction and cover the existing "
                                      "image.")},
    {"slideout", QT_TRANSLATE_NOOP("Transitions", "Slide Out to:"), "12345678r",
     DirectionBoxAction::Refill,
     QT_TRANSLATE_NOOP("Transitions", "Causes the existing image to slide out slowly in a "
                                      "particular direction uncovering the new "
                                      "image.")},
    {"squish", QT_TRANSLATE_NOOP("Transitions", "Squish to:"), "26", DirectionBoxAction::Refill,
     QT_TRANSLATE_NOOP("Transitions", "Causes the new image to 'squish' out the old image.")},
}};

// The direction code a direction box text stands for: the first character
// of one of the nine labels, or a lone code character; '\0' for anything else.
QChar directionCode(const QString& directionText)
{
    if (directionLabels().contains(directionText))
        return directionText.at(0);
    if (directionText.size() == 1) {
        const QChar c = directionText.at(0);
        if ((c >= u'1' && c <= u'8') || c == u'r')
            return c;
    }
    return QChar();
}

} // namespace

const QStringList& transitionKinds()
{
    static const QStringList kinds = [] {
        QStringList list;
        for (const KindRow& row : kKinds)
            list << QString::fromLatin1(row.kind);
        return list;
    }();
    return kinds;
}

const QStringList& directionLabels()
{
    static const QStringList labels{
        QCoreApplication::translate("Transitions", "1-Northwest corner"),
        QCoreApplication::translate("Transitions", "2-North edge"),
        QCoreApplication::translate("Transitions", "3-Northeast corner"),
        QCoreApplication::translate("Transitions", "4-East edge"),
        QCoreApplication::translate("Transitions", "5-Southeast corner"),
        QCoreApplication::translate("Transitions", "6-South edge"),
        QCoreApplication::translate("Transitions", "7-Southwest corner"),
        QCoreApplication::translate("Transitions", "8-West edge"),
        QCoreApplication::translate("Transitions", "r-Random location"),
    };
    return labels;
}

KindSetup kindSetup(const QString& kindText)
{
    for (const KindRow& row : kKinds) {
        if (kindText != QLatin1String(row.kind))
            continue;
        KindSetup setup;
        setup.caption = QCoreApplication::translate("Transitions", row.caption);
        setup.description = QCoreApplication::translate("Transitions", row.description);
        for (const char* code = row.directions; *code; ++code) {
            for (const QString& label : directionLabels()) {
                if (label.at(0) == QLatin1Char(*code))
                    setup.directionLabels << label;
            }
        }
        setup.action = row.action;
        return setup;
    }
    return {};
}

QString formatTransitionCode(const QString& kindText, const QString& directionText)
{
    const QChar code = directionCode(directionText);
    if (!code.isNull())
        return kindText + u'(' + code + u')';
    if (kindText == u"overwrite" || kindText == u"shutter" || kindText.isEmpty())
        return kindText;
    return kindText + QStringLiteral("(r)");
}

std::optional<ParsedTransition> parseTransitionCode(const QString& code)
{
    if (code.isEmpty())
        return std::nullopt;
    const qsizetype n = code.size();
    // Shorter codes ending in ")" have no room for "(x)": the whole is a kind.
    if (n >= 3 && code.at(n - 1) == u')')
        return ParsedTransition{code.left(n - 3), code.at(n - 2)};
    return ParsedTransition{code, std::nullopt};
}

} // namespace corvanta
