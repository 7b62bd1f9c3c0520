// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "dialogs/keylessdialog.h"

#include <QKeyEvent>

namespace corvanta {

// Esc, Enter and Return are accepted and dropped, so QDialog never closes or presses a default
// button; other keys go to QDialog.
void KeylessDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace corvanta
