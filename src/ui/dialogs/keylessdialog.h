// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QDialog>

namespace corvanta {

// A modal dialog that Enter and Esc leave alone: QDialog would close on Esc
// and press its default button on Enter, but these dialogs close only by
// their own buttons (clicked, or Space on the focused one) and the close
// box.
class KeylessDialog : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace corvanta
