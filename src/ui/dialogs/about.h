// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "dialogs/keylessdialog.h"

namespace corvanta {

// The About window: the product name and the maker's details, closed by its
// "&OK" button or the close box. Enter and Esc do nothing here.
class About : public KeylessDialog
{
    Q_OBJECT

public:
    explicit About(QWidget* parent = nullptr);
    ~About() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_placed = false;
};

} // namespace corvanta
