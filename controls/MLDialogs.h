#pragma once

#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <stdexcept>

// Kind of message: decides icon and title.
enum TMsgDlgType : quint8 { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message dialog; the set keeps button n in bit n.
enum TMsgDlgBtn : quint8 {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose,
};

class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (const TMsgDlgBtn button : buttons)
            m_bits = quint16(m_bits | (1u << button));
    }
    constexpr explicit TMsgDlgButtons(quint16 bits)
        : m_bits(bits)
    {
    }

    constexpr bool Contains(TMsgDlgBtn button) const { return (m_bits >> button) & 1u; }
    constexpr quint16 Bits() const { return m_bits; }

private:
    quint16 m_bits = 0;
};

// Results: the modal result of the chosen button.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrAll = 8;
inline constexpr int mrNoToAll = 9;
inline constexpr int mrYesToAll = 10;
inline constexpr int mrClose = 11;

class EMessageDialogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Asks the user with the standard message box and returns the modal result
// of the chosen button; closing the box gives mrCancel. Only the main thread
// may ask: from any other thread EMessageDialogError is thrown and nothing
// is shown. The help context is accepted for the callers' sake; there is no
// help system to show it.
int MessageDialog(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
