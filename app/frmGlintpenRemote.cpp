// The running instance's side of the remote control: each request acts as
// the matching hotkey, menu entry or control does.
#include "frmGlintpen.h"

#include "KitColors.h"
#include "RemoteCommand.h"
#include "ui_frmGlintpen.h"

#include <QCheckBox>

namespace {

bool switchedOn(const QString& value, bool now)
{
    return value == QLatin1String("toggle") ? !now : value == QLatin1String("on");
}

QByteArray onOff(bool on)
{
    return on ? "on" : "off";
}

} // namespace

QByteArray TfrmGlintpen::AnswerRemoteRequest(const QByteArray& line)
{
    const std::optional<remote::Request> request = remote::parseRequest(line);
    if (!request)
        return "error unknown request\n";
    const QString& verb = request->verb;
    const QString& value = request->value;
    if (verb == QLatin1String("activate")) {
        ActivateFromOtherInstance();
    } else if (verb == QLatin1String("close")) {
        RequestClose();
    } else if (verb == QLatin1String("erase")) {
        Stiftlschen1Click();
    } else if (verb == QLatin1String("paint")) {
        SetPaintState(switchedOn(value, FPaintToggled));
    } else if (verb == QLatin1String("mode")) {
        if (value == QLatin1String("toggle"))
            ToggleMode();
        else if (value == QLatin1String("freehand"))
            m_ui->rbtnFreeHand->setChecked(true);
        else
            m_ui->rbtnControl->setChecked(true);
    } else if (verb == QLatin1String("see-through")) {
        m_ui->cbTransparent->setChecked(switchedOn(value, m_ui->cbTransparent->isChecked()));
    } else if (verb == QLatin1String("fill")) {
        m_ui->cbFloodFill->setChecked(switchedOn(value, m_ui->cbFloodFill->isChecked()));
    } else if (verb == QLatin1String("color")) {
        // As a colour confirmed in the colour dialog, which itself keeps its last choice.
        const QColor color(value);
        FPenColor = tcolorFromQColor(color);
        m_ui->Shape1->setBrushColor(color);
        UpdatePenPreview();
    } else if (verb == QLatin1String("width")) {
        m_ui->TrackBar->setValue(value.toInt()); // its change event sets the pen
    } else if (verb == QLatin1String("status")) {
        return RemoteStatus() + "ok\n";
    }
    return "ok\n";
}

void TfrmGlintpen::SetPaintState(bool on)
{
    // The paint hotkey's press: in hold-to-draw mode the state has no visible effect.
    if (on == FPaintToggled)
        return;
    WakeDrawing();
    FPaintToggled = on;
}

QByteArray TfrmGlintpen::RemoteStatus() const
{
    QByteArray status;
    status += "paint=" + onOff(FPaintToggled) + '\n';
    status += "hold-to-draw=" + onOff(FKeepPressed) + '\n';
    status += QByteArray("mode=") + (m_ui->rbtnFreeHand->isChecked() ? "freehand" : "controls") + '\n';
    status += "see-through=" + onOff(m_ui->cbTransparent->isChecked()) + '\n';
    status += "fill=" + onOff(m_ui->cbFloodFill->isChecked()) + '\n';
    status += "color=" + colorFromTColor(FPenColor).name(QColor::HexRgb).toUpper().toLatin1() + '\n';
    status += "width=" + QByteArray::number(FPenSize) + '\n';
    return status;
}
