// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "preview/previewstatewords.h"

#include <QCoreApplication>
#include <iterator>

namespace corvanta {

namespace {

// The states the two players publish in their data-state attribute.
//: A player's state, shown after "Image %1, pass %2," in the preview.
const char* const kStates[] = {
    QT_TRANSLATE_NOOP("corvanta::PreviewWindow", "playing"),
    QT_TRANSLATE_NOOP("corvanta::PreviewWindow", "paused"),
    QT_TRANSLATE_NOOP("corvanta::PreviewWindow", "stopped"),
    QT_TRANSLATE_NOOP("corvanta::PreviewWindow", "waiting-click"),
    QT_TRANSLATE_NOOP("corvanta::PreviewWindow", "waiting-pointer"),
    QT_TRANSLATE_NOOP("corvanta::PreviewWindow", "static"),
    QT_TRANSLATE_NOOP("corvanta::PreviewWindow", "typing"),
    QT_TRANSLATE_NOOP("corvanta::PreviewWindow", "resting"),
    QT_TRANSLATE_NOOP("corvanta::PreviewWindow", "done"),
};

} // namespace

QString previewStateText(const QString& state)
{
    for (const char* known : kStates) {
        if (state == QLatin1String(known))
            return QCoreApplication::translate("corvanta::PreviewWindow", known);
    }
    return state;
}

} // namespace corvanta
