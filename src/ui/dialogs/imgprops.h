#pragma once

#include "dialogs/keylessdialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta {

class AnimationModel;
class Desktop;
class RowPicture;

// The Image Properties dialog: edits the pause, transition, link, sound and
// text alternative of one row of the image list. OK writes back into the row, through the
// model, the values the user changed, and keeps the row selected; Cancel and
// the close box change nothing.
// A row that is not in the model (any more) opens with empty boxes, and OK
// then only closes the dialog.
class ImgProps : public KeylessDialog
{
    Q_OBJECT

public:
    ImgProps(AnimationModel& model, int row, Desktop& desktop, QWidget* parent = nullptr);
    ~ImgProps() override;

    // Shows the picture of the row's image file at path beside the buttons;
    // nothing when it cannot be read.
    void showPicture(const QString& path);

protected:
    // Neither Enter nor Esc acts on the dialog; only the buttons and the
    // close box end it.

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

    AnimationModel& m_model;
    int m_row;
    Desktop& m_desktop;

    QLineEdit* m_pause = nullptr;         // Text1
    QCheckBox* m_untilClick = nullptr;    // Check1
    QComboBox* m_kind = nullptr;          // Combo3
    QLabel* m_directionCaption = nullptr; // Label6
    QComboBox* m_direction = nullptr;     // Combo1
    QLabel* m_description = nullptr;      // Label5
    QLineEdit* m_url = nullptr;           // Text2
    QLineEdit* m_sound = nullptr;         // Text3
    QLineEdit* m_alt = nullptr;           // AltText: the picture's text alternative
    QPushButton* m_browse = nullptr;      // Command3
    QPushButton* m_ok = nullptr;          // Command1
    QPushButton* m_cancel = nullptr;      // Command2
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
