// The Password dialog (res::DlgPassword): one hidden-text edit and the Lock/UnLock box. It takes
// values in and gives them out; what the password opens is decided by its caller.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace kvalitor {

class TextCodec;

class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordDialog(QWidget* parent = nullptr);

    // The box is ticked: the examiner's commands are to be locked.
    bool LockTicked() const;
    void SetLockTicked(bool ticked);
    QString Text() const;
    void SetText(const QString& text);
    // Refuses typed characters that `codec`'s code page cannot hold.
    void SetCodec(const TextCodec& codec);

private:
    void ShowLockCaption();

    QLineEdit* edit = nullptr;
    QCheckBox* lockBox = nullptr;
};

} // namespace kvalitor
