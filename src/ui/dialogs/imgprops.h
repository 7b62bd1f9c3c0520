// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "dialogs/keylessdialog.h"
#include "model/animation.h"

#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta {

class Desktop;
class RowPicture;

// The Image Properties dialog: edits the pause, transition, link, sound
// and text alternative of one row of the image list. It changes nothing
// itself: after OK, editedRow() gives the row with the values the user
// changed, for the caller to store; Cancel and the close box end it with
// nothing to store. Neither Enter nor Esc acts on it (KeylessDialog).
class ImgProps : public KeylessDialog
{
    Q_OBJECT

public:
    ImgProps(const ImageEntry& row, Desktop& desktop, QWidget* parent = nullptr);
    ~ImgProps() override;

    // Shows the picture of the row's image file at path beside the buttons;
    // nothing when it cannot be read.
    void showPicture(const QString& path);

    // The row as OK left it: its name as given, and each property as the
    // user changed it, or as given where the user did not. Before OK, the
    // row as given.
    const ImageEntry& editedRow() const { return m_row; }

private:
    void buildControls();
    void fixSize();
    void loadRow();

    void checkPause();
    void applyKind(const QString& kind, bool opening);
    void kindChosen(int index);
    void pauseUntilClickToggled(bool ticked);
    void browseSound();
    void commit();

    ImageEntry m_row;
    Desktop& m_desktop;
    // The name and the path of the last sound picked with Browse...
    std::pair<QString, QString> m_browsedSound;

    QLineEdit* m_pauseEdit = nullptr;
    QCheckBox* m_untilClickCheck = nullptr;
    QComboBox* m_kindCombo = nullptr;
    // The caption over the direction box; the chosen kind sets it.
    QLabel* m_directionCaption = nullptr;
    QComboBox* m_directionCombo = nullptr;
    // What the chosen kind of transition does.
    QLabel* m_descriptionLabel = nullptr;
    QLineEdit* m_urlEdit = nullptr;
    QLineEdit* m_soundEdit = nullptr;
    // The picture's text alternative.
    QLineEdit* m_altEdit = nullptr;
    QPushButton* m_browseButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    RowPicture* m_picture = nullptr;

    // True while the kind box's line edit reports the end of an edit, during
    // which QComboBox emits activated() for typed text matching an item.
    bool m_kindEditFinishing = false;

    // What the boxes showed when the dialog opened, and whether a kind was
    // chosen from the kind list since: OK writes a value only where the user
    // changed it (see commit()).
    struct Shown
    {
        QString pause, kind, direction, url, sound, alt;
    };
    Shown m_shown;
    bool m_kindChosen = false;
};

} // namespace corvanta
