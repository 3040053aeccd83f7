#include "frmGlintpen.h"

#include "CommandLine.h"
#include "InstanceRegistry.h"
#include "LanguageDispatcher.h"
#include "VirtualKeys.h"
#include "ui_frmGlintpen.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTimerEvent>

TfrmGlintpen* frmGlintpen = nullptr;

namespace {

constexpr int kDrawPeriodMs = 10;
constexpr char kWindow[] = "TfrmGlintpen";

} // namespace

TfrmGlintpen::TfrmGlintpen(platform::Platform& platform, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_platform(platform), m_ui(std::make_unique<Ui::TfrmGlintpen>()),
      m_siLangDispatcher(std::make_unique<TsiLangDispatcher>())
{
    m_ui->setupUi(this);
    setFixedSize(417, 270);
    connect(m_ui->TrackBar, &QSlider::valueChanged, this, &TfrmGlintpen::TrackBarChange);
    connect(&m_platform, &platform::Platform::hotkeyPressed, this, &TfrmGlintpen::WMHotKey);
    connect(m_siLangDispatcher.get(), &TsiLangDispatcher::languageChanged, this, &TfrmGlintpen::siLangChangeLanguage);
}

TfrmGlintpen::~TfrmGlintpen()
{
    BeforeDestruction();
    if (frmGlintpen == this)
        frmGlintpen = nullptr;
}

void TfrmGlintpen::FormCreate(const QStringList& arguments)
{
    const bool closeRequested = commandline::hasCloseSwitch(arguments);
    m_instances = std::make_unique<platform::InstanceRegistry>(QCoreApplication::applicationFilePath());
    if (closeRequested) {
        // Never becomes the running instance; closes the one that runs, if any.
        m_instances->sendToRunningInstance("close");
    } else if (m_instances->checkAndRegister()) {
        connect(m_instances.get(), &platform::InstanceRegistry::activateRequested, this,
                &TfrmGlintpen::ActivateFromOtherInstance);
        connect(m_instances.get(), &platform::InstanceRegistry::closeRequested, this, &TfrmGlintpen::CloseMainWindow);
        FDrawingEnabled = true;
        AcquireDesktopCanvas();
        FTimerID = startTimer(kDrawPeriodMs, Qt::PreciseTimer);
        return;
    } else {
        m_instances->sendToRunningInstance("activate");
    }
    m_instances.reset();
}

void TfrmGlintpen::AfterConstruction()
{
    FDeleteHotkeyID = m_platform.addAtom(QStringLiteral("HotkeyGlintpen"));
    FModeHotkeyID = m_platform.addAtom(QStringLiteral("HotkeyGlintpen2"));
    FTransparencyHotkeyID = m_platform.addAtom(QStringLiteral("HotkeyGlintpen3"));
    FPaintHotkeyID = m_platform.addAtom(QStringLiteral("HotkeyGlintpen4"));
    LoadSettings();
    setWindowState(m_minimizeOnStart ? Qt::WindowMinimized : Qt::WindowNoState);
    RegisterAllHotkeys();
}

void TfrmGlintpen::CloseMainWindow()
{
    close();
    QApplication::quit();
}

void TfrmGlintpen::ActivateFromOtherInstance()
{
    showNormal();
    raise();
    activateWindow();
}

void TfrmGlintpen::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FormShow();
}

void TfrmGlintpen::FormShow()
{
    FirstStartGreeting();
    setWindowTitle(QStringLiteral("Glintpen"));
    UpdateTexts();
}

void TfrmGlintpen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        TranslateForm(this, kWindow);
    QMainWindow::changeEvent(event);
}

void TfrmGlintpen::BeforeDestruction()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    hide();
    FormDestroy();
    SaveSettings();
}

void TfrmGlintpen::FormDestroy()
{
    UnregisterAllHotkeys();
    if (FTimerID != 0) {
        killTimer(FTimerID);
        FTimerID = 0;
    }
    if (FDesktopDC) {
        RepaintAllWindows();
        ReleaseDesktopCanvas();
    }
}

void TfrmGlintpen::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == FTimerID)
        DrawTimerProc();
    else
        QMainWindow::timerEvent(event);
}

// ---- drawing engine -------------------------------------------------------

void TfrmGlintpen::AcquireDesktopCanvas()
{
    FDesktopDC = m_platform.getDesktopDevice();
    FDesktopCanvas = FDesktopDC->createCanvas();
}

void TfrmGlintpen::ReleaseDesktopCanvas()
{
    FDesktopCanvas.reset();
    FDesktopDC.reset();
}

void TfrmGlintpen::RepaintAllWindows()
{
    m_platform.repaintAllWindows();
}

void TfrmGlintpen::EraseDrawing()
{
    if (!FDesktopCanvas)
        return;
    const QPoint position = FDesktopCanvas->penPos();
    ReleaseDesktopCanvas();
    RepaintAllWindows();
    AcquireDesktopCanvas();
    MovePenTo(position);
}

void TfrmGlintpen::MovePenTo(QPoint p)
{
    if (FDesktopCanvas)
        FDesktopCanvas->moveTo(p);
}

void TfrmGlintpen::DrawFreehand(QPoint p)
{
    if (!FDrawingEnabled || !FDesktopCanvas)
        return;
    const auto mode = m_ui->cbTransparent->isChecked() ? platform::PenMode::Mask : platform::PenMode::Copy;
    FDesktopCanvas->setPen(FPenColor, FPenSize, mode);
    FDesktopCanvas->lineTo(p);
}

void TfrmGlintpen::DrawControlFrame(QPoint p)
{
    if (!FDrawingEnabled || !FDesktopCanvas)
        return;
    const std::optional<QRect> found = m_platform.windowRectAt(p);
    if (!found)
        return;
    QRect r = *found;
    const auto mode = m_ui->cbTransparent->isChecked() ? platform::PenMode::Mask : platform::PenMode::Copy;
    if (m_ui->cbFloodFill->isChecked()) {
        FDesktopCanvas->setPen(FPenColor, 0, mode);
        FDesktopCanvas->setBrush(FPenColor, platform::BrushStyle::Solid);
    } else {
        FDesktopCanvas->setPen(FPenColor, FPenSize, mode);
        FDesktopCanvas->setBrush(FPenColor, platform::BrushStyle::Clear);
        r.adjust(-FPenSize, -FPenSize, FPenSize, FPenSize);
    }
    FDesktopCanvas->rectangle(r);
}

void DrawTimerProc()
{
    TfrmGlintpen* const form = frmGlintpen;
    if (!form)
        return;
    platform::Platform& platform = form->m_platform;
    const QPoint cursor = platform.cursorPos();

    // Only the hold-to-draw mode needs the keyboard; the toggle ignores it.
    bool held = false;
    if (form->FHotkeysActive && form->FKeepPressed) {
        const shortcut::Split paint = shortcut::split(form->FPaintHotkey);
        held = platform.isKeyDown(paint.key) && platform.isKeyDown(vk::Control) == paint.ctrl
               && platform.isKeyDown(vk::Menu) == paint.alt && platform.isKeyDown(vk::Shift) == paint.shift;
    }
    const bool active = form->FKeepPressed ? held : form->FPaintToggled;
    if (!active)
        form->MovePenTo(cursor);
    else if (form->m_ui->rbtnFreeHand->isChecked())
        form->DrawFreehand(cursor);
    else
        form->DrawControlFrame(cursor);
}

// ---- hotkeys --------------------------------------------------------------

unsigned TfrmGlintpen::ShiftToModifiers(const shortcut::Split& s)
{
    unsigned modifiers = 0;
    if (s.shift)
        modifiers |= platform::ModShift;
    if (s.ctrl)
        modifiers |= platform::ModControl;
    if (s.alt)
        modifiers |= platform::ModAlt;
    return modifiers;
}

void TfrmGlintpen::BindHotkey(std::uint32_t id, TShortCut shortCut)
{
    m_platform.unregisterHotkey(id);
    const shortcut::Split s = shortcut::split(shortCut);
    if (m_platform.registerHotkey(id, ShiftToModifiers(s), s.key))
        return;
    ShowHotkeyError(shortCut);
}

void TfrmGlintpen::ShowHotkeyError(TShortCut shortCut)
{
    const QString text = FormatText(NamedString(kWindow, "sCantRegisterHotkey"),
                                    {shortcut::toText(shortCut, &m_platform)});
    // A plain box centred on the screen; drawing and the other hotkeys go on while it is open.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Glintpen"), text, QMessageBox::Ok);
    box.exec();
}

void TfrmGlintpen::RegisterAllHotkeys()
{
    FHotkeysActive = true;
    BindHotkey(FDeleteHotkeyID, FDeleteHotkey);
    BindHotkey(FModeHotkeyID, FModeHotkey);
    BindHotkey(FTransparencyHotkeyID, FTransparencyHotkey);
    BindHotkey(FPaintHotkeyID, FPaintHotkey);
}

void TfrmGlintpen::UnregisterAllHotkeys()
{
    if (!FHotkeysActive)
        return;
    m_platform.unregisterHotkey(FDeleteHotkeyID);
    m_platform.unregisterHotkey(FModeHotkeyID);
    m_platform.unregisterHotkey(FTransparencyHotkeyID);
    m_platform.unregisterHotkey(FPaintHotkeyID);
    FHotkeysActive = false;
}

void TfrmGlintpen::SetDeleteHotkey(TShortCut value)
{
    FDeleteHotkey = value;
    BindHotkey(FDeleteHotkeyID, value);
}

void TfrmGlintpen::SetModeHotkey(TShortCut value)
{
    FModeHotkey = value;
    BindHotkey(FModeHotkeyID, value);
}

void TfrmGlintpen::SetTransparencyHotkey(TShortCut value)
{
    FTransparencyHotkey = value;
    BindHotkey(FTransparencyHotkeyID, value);
}

void TfrmGlintpen::SetPaintHotkey(TShortCut value)
{
    FPaintHotkey = value;
    BindHotkey(FPaintHotkeyID, value);
}

void TfrmGlintpen::ToggleMode()
{
    if (m_ui->rbtnFreeHand->isChecked())
        m_ui->rbtnControl->setChecked(true);
    else
        m_ui->rbtnFreeHand->setChecked(true);
}

void TfrmGlintpen::ToggleTransparency()
{
    m_ui->cbTransparent->setChecked(!m_ui->cbTransparent->isChecked());
}

void TfrmGlintpen::WMHotKey(std::uint32_t id)
{
    if (id == FDeleteHotkeyID)
        EraseDrawing();
    else if (id == FModeHotkeyID)
        ToggleMode();
    else if (id == FTransparencyHotkeyID)
        ToggleTransparency();
    else if (id == FPaintHotkeyID)
        FPaintToggled = !FPaintToggled;
}

// ---- texts ----------------------------------------------------------------

void TfrmGlintpen::TrackBarChange()
{
    FPenSize = m_ui->TrackBar->value();
    m_ui->lblSize->setText(FormatText(QStringLiteral("%d px"), {QString::number(m_ui->TrackBar->value())}));
}

void TfrmGlintpen::UpdateTexts()
{
    m_ui->lblPaint->setText(FormatText(NamedString(kWindow, "sPaint"),
                                       {shortcut::toText(FPaintHotkey, &m_platform),
                                        shortcut::toText(FDeleteHotkey, &m_platform)}));
    m_ui->lblMode->setText(FormatText(NamedString(kWindow, "sMode"), {shortcut::toText(FModeHotkey, &m_platform)}));
}

void TfrmGlintpen::siLangChangeLanguage()
{
    m_ui->lblSize->setText(FormatText(QStringLiteral("%d px"), {QString::number(m_ui->TrackBar->value())}));
    UpdateTexts();
}
