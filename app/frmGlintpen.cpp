/*
 * Implements the main window of a desktop pen. A timer, normally every 10 ms, reads the cursor
 * and, while the paint hotkey is held or toggled on, draws freehand lines or a frame around the
 * window under the cursor onto a desktop canvas. After 50 inactive ticks the timer slows down, and
 * it speeds up again when the paint key is detected. Start-up needs this order: constructor,
 * FormCreate (single-instance check, canvas, timer), AfterConstruction (hotkey ids, settings,
 * bindings, tray), then ShowAtStart. Shutdown runs once through BeforeDestruction, from ShutDown
 * or the destructor, or is cut short by DisplayLost.
 */
#include "frmGlintpen.h"

#include "Autostart.h"
#include "DXPopUpToPopUpMenu.h"
#include "InstanceRegistry.h"
#include "KitColors.h"
#include "LanguageDispatcher.h"
#include "OnlineUpdate.h"
#include "VirtualKeys.h"
#include "WaylandSession.h"
#include "ui_frmGlintpen.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QDesktopServices>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>

#include <cstdio>

// Read by DrawTimerProc and the dialogs; the destructor clears it only while it points here.
TfrmGlintpen* frmGlintpen = nullptr;

namespace {

// Tick period while the pen can draw.
constexpr int kDrawPeriodMs = 10;
// While nothing can draw, the timer slows down so an idle program costs next
// to nothing; the paint hotkey's own key press wakes it at once. Where the
// system reports every key change, the keys need hardly any polling at all.
constexpr int kIdlePeriodMs = 100;
constexpr int kReportedKeysIdlePeriodMs = 1000;
// At 10 ms per tick, 50 inactive ticks is about half a second before slowing down.
constexpr int kIdleTicksBeforeSlowing = 50;
constexpr char kWindow[] = "TfrmGlintpen";
// Delay between attempts while a close waits for a modal dialog or for the main loop.
constexpr int kCloseRetryMs = 100;

} // namespace

// Because of CustomizeWindowHint, only the listed buttons appear, so the window has no maximise
// button.
TfrmGlintpen::TfrmGlintpen(platform::Platform& platform, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_platform(platform), m_ui(std::make_unique<Ui::TfrmGlintpen>()),
      m_siLangDispatcher(std::make_unique<TsiLangDispatcher>())
{
    m_ui->setupUi(this);
    setFixedSize(417, 270);
    m_ui->dxBarManagerBar1->setFixedHeight(24);
    CreateTray();

    // Connects a menu action's triggered signal to a member handler.
    const auto on = [this](QAction* action, void (TfrmGlintpen::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    on(m_ui->Minimieren1, &TfrmGlintpen::Minimieren1Click);
    on(m_ui->Beenden1, &TfrmGlintpen::Beenden1Click);
    on(m_ui->Stiftlschen1, &TfrmGlintpen::Stiftlschen1Click);
    on(m_ui->mnuStartWithWindows, &TfrmGlintpen::mnuStartWithWindowsClick);
    on(m_ui->mnuEditShortCut, &TfrmGlintpen::mnuEditShortCutClick);
    on(m_ui->mnuEnglish, &TfrmGlintpen::mnuEnglishClick);
    on(m_ui->mnuGerman, &TfrmGlintpen::mnuGermanClick);
    on(m_ui->mnuOnlineUpdate, &TfrmGlintpen::mnuOnlineUpdateClick);
    on(m_ui->mnuVisitWebsite, &TfrmGlintpen::mnuVisitWebsiteClick);
    on(m_ui->mnuVisitForum, &TfrmGlintpen::mnuVisitForumClick);
    on(m_ui->Info1, &TfrmGlintpen::Info1Click);
    connect(m_ui->TrackBar, &QSlider::valueChanged, this, &TfrmGlintpen::TrackBarChange);
    connect(m_ui->Shape1, &TShape::OnMouseUp, this, &TfrmGlintpen::Shape1MouseUp);
    // Platform events: global hotkeys, compositor changes that may swap the canvas, pointer moves
    // that draw between ticks, and key changes that wake the idle timer.
    connect(&m_platform, &platform::Platform::hotkeyPressed, this, &TfrmGlintpen::WMHotKey);
    connect(&m_platform, &platform::Platform::compositorChanged, this, &TfrmGlintpen::FollowCanvasChoice);
    connect(&m_platform, &platform::Platform::pointerMoved, this, &TfrmGlintpen::DrawOnPointerMotion);
    connect(&m_platform, &platform::Platform::keysChanged, this, &TfrmGlintpen::CheckKeysWhileIdle);
    connect(m_siLangDispatcher.get(), &TsiLangDispatcher::languageChanged, this, &TfrmGlintpen::siLangChangeLanguage);
    UpdatePenPreview();
}

void TfrmGlintpen::CreateTray()
{
    // The tray menu texts start in German; as children of the window they are translated by
    // TranslateForm.
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    QAction* restore = PopupMenu->addAction(QStringLiteral("Wiederherstellen"), this, &TfrmGlintpen::pmnuRestoreClick);
    restore->setObjectName(QStringLiteral("pmnuRestore"));
    PopupMenu->addSeparator();
    QAction* close = PopupMenu->addAction(QIcon(QStringLiteral(":/images/close.png")), QStringLiteral("Beenden"), this,
                                          &TfrmGlintpen::pmnuCloseClick);
    close->setObjectName(QStringLiteral("pmnuClose"));

    CoolTrayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/images/glintpen.png")), this);
    CoolTrayIcon->setObjectName(QStringLiteral("CoolTrayIcon"));
    CoolTrayIcon->setToolTip(QStringLiteral("Glintpen"));
    // Only a click or double click restores the window; the context click is left to the attached
    // menu.
    connect(CoolTrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            CoolTrayIconClick();
    });
    DXPopUpToPopUpMenu = new TDXPopUpToPopUpMenu(this);
    DXPopUpToPopUpMenu->setObjectName(QStringLiteral("DXPopUpToPopUpMenu"));
    DXPopUpToPopUpMenu->setBarPopupMenu(PopupMenu);
    DXPopUpToPopUpMenu->AttachTo(CoolTrayIcon);
}

TfrmGlintpen::~TfrmGlintpen()
{
    // BeforeDestruction runs only once, so after ShutDown this call does nothing.
    BeforeDestruction();
    if (frmGlintpen == this)
        frmGlintpen = nullptr;
}

void TfrmGlintpen::FormCreate([[maybe_unused]] const QStringList& arguments)
{
    // "/CLOSE" is sent before any window exists (main); such a start never gets here.
    m_instances = std::make_unique<platform::InstanceRegistry>(QCoreApplication::applicationFilePath());
    // Only the first instance enables drawing, takes a canvas and starts the timer.
    if (m_instances->checkAndRegister()) {
        // Requests from later starts are answered by AnswerRemoteRequest.
        m_instances->setRequestHandler([this](const QByteArray& request) { return AnswerRemoteRequest(request); });
        FDrawingEnabled = true;
        AcquireDesktopCanvas();
        SetTickPeriod(kDrawPeriodMs);
        return;
    }
    // A later start only asks the running instance to show itself; drawing stays off and FTimerID
    // stays 0.
    m_instances->send("activate");
    m_instances.reset();
}

void TfrmGlintpen::AfterConstruction()
{
    // The hotkey ids are created here; RegisterAllHotkeys below binds the shortcuts under them.
    FDeleteHotkeyID = m_platform.addAtom(QStringLiteral("HotkeyGlintpen"));
    FModeHotkeyID = m_platform.addAtom(QStringLiteral("HotkeyGlintpen2"));
    FTransparencyHotkeyID = m_platform.addAtom(QStringLiteral("HotkeyGlintpen3"));
    FPaintHotkeyID = m_platform.addAtom(QStringLiteral("HotkeyGlintpen4"));
    LoadSettings();
    WatchSettingChanges();
    // Swaps the canvas if the kind chosen from the setting and the compositor now differs from the
    // one taken in FormCreate.
    FollowCanvasChoice();
    // Placed before its state is set: a later move would undo the minimised state.
    CentreOnce();
    setWindowState(m_ui->mnuMinimizeOnStart->isChecked() ? Qt::WindowMinimized : Qt::WindowNoState);
    RegisterAllHotkeys();
    ReadAutostartState();
    CoolTrayIcon->show();
}

void TfrmGlintpen::ShowAtStart()
{
    if (platform::isWaylandSession())
        QTimer::singleShot(0, this, &TfrmGlintpen::ShowWaylandNotice);
    // Timers fire first in the main loop, which can now take a close request.
    QTimer::singleShot(0, this, [this] { m_mainLoopRunning = true; });
    // Started minimised, the program sits in the tray only; without a tray it waits on the taskbar.
    if (windowState() & Qt::WindowMinimized) {
        // Without a tray a minimised window could not be reached, so it is shown on the taskbar.
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            showMinimized();
        return;
    }
    show();
}

void TfrmGlintpen::ReadAutostartState()
{
    m_ui->mnuStartWithWindows->setChecked(autostart::entryExists());
}

// The menu, the tray, the update wizard and remote close requests all end here; closeEvent then
// quits the program.
void TfrmGlintpen::CloseMainWindow()
{
    close();
}

void TfrmGlintpen::RequestClose()
{
    // Queued, so the answer reaches the sender before the shutdown starts.
    QTimer::singleShot(0, this, &TfrmGlintpen::CloseWhenNoDialogIsOpen);
}

void TfrmGlintpen::CloseWhenNoDialogIsOpen()
{
    // A message box or dialog that is open (even one shown before the main loop
    // runs) would swallow the close; it waits until the user has closed it.
    if (QApplication::activeModalWidget() || !m_mainLoopRunning) {
        // Retries every 100 ms until no modal widget is open and the main loop has started.
        QTimer::singleShot(kCloseRetryMs, this, &TfrmGlintpen::CloseWhenNoDialogIsOpen);
        return;
    }
    CloseMainWindow();
}

void TfrmGlintpen::closeEvent(QCloseEvent* event)
{
    // The window's own close button ends the program; it does not go to the tray.
    QMainWindow::closeEvent(event);
    QApplication::quit();
}

void TfrmGlintpen::ActivateFromOtherInstance()
{
    // Another instance's request restores and raises this window, the same way a tray click does.
    CoolTrayIconClick();
}

void TfrmGlintpen::showEvent(QShowEvent* event)
{
    CentreOnce();
    QMainWindow::showEvent(event);
    FormShow();
}

void TfrmGlintpen::CentreOnce()
{
    // Only the first call moves the window, so a position the user chose survives later shows.
    if (m_centred)
        return;
    m_centred = true;
    // The window's centre is placed on the centre of the primary screen's available area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmGlintpen::FormShow()
{
    // Runs on every show, so the texts follow the current hotkeys.
    FirstStartGreeting();
    setWindowTitle(QStringLiteral("Glintpen"));
    UpdateTexts();
}

void TfrmGlintpen::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        TranslateForm(this, kWindow); // the tray icon and its menu are children too
    }
    QMainWindow::changeEvent(event);
    // Minimised, the window hides in the tray; without a tray it stays on the taskbar.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)
        && QSystemTrayIcon::isSystemTrayAvailable() && CoolTrayIcon->isVisible())
        QTimer::singleShot(0, this, &QWidget::hide);
}

void TfrmGlintpen::BeforeDestruction()
{
    if (m_shutDown)
        return;
    // Set first, so a second call, for example from the destructor after ShutDown, does nothing.
    m_shutDown = true;
    hide();
    FormDestroy();
    // The result is kept for ShutDown to report.
    m_settingsSaved = SaveSettings();
}

bool TfrmGlintpen::ShutDown()
{
    BeforeDestruction();
    return m_settingsSaved;
}

void TfrmGlintpen::DisplayLost()
{
    // Nothing can be ungrabbed, repainted or shown any more.
    m_displayLost = true;
    // Marks the shutdown as done, so BeforeDestruction later skips FormDestroy, which needs the
    // display.
    m_shutDown = true;
    m_settingsSaved = SaveSettings();
}

void TfrmGlintpen::FormDestroy()
{
    // Teardown order: hotkeys, timer, platform watchers, then the canvas, with the windows
    // repainted first for direct strokes.
    UnregisterAllHotkeys();
    if (FTimerID != 0) {
        killTimer(FTimerID);
        FTimerID = 0;
    }
    m_platform.watchPointerMotion(false);
    m_platform.watchKeyChanges(false);
    if (FDesktopDC) {
        // The overlay's strokes go with it; only direct strokes need the windows repainted.
        const bool direct = CanvasKind() == platform::CanvasKind::Direct;
        if (direct)
            RepaintAllWindows();
        ReleaseDesktopCanvas();
    }
}

void TfrmGlintpen::timerEvent(QTimerEvent* event)
{
    // Other timers go to the base class.
    if (event->timerId() == FTimerID)
        DrawTick();
    else
        QMainWindow::timerEvent(event);
}

// Restarts the single timer. m_tickPeriod also records the idle state that Idling reads, and the
// idle count starts again from zero.
void TfrmGlintpen::SetTickPeriod(int milliseconds)
{
    if (FTimerID != 0)
        killTimer(FTimerID);
    m_tickPeriod = milliseconds;
    m_idleTicks = 0;
    FTimerID = startTimer(milliseconds, Qt::PreciseTimer);
}

void TfrmGlintpen::DrawTick()
{
    if (Idling()) {
        // While idle, a tick only checks whether drawing should start; it never draws.
        if (FKeepPressed ? PaintKeyHeld() : FPaintToggled)
            WakeDrawing();
        return;
    }
    DrawTimerProc();
    WatchPointerWhileActive();
    // Counts consecutive inactive ticks; any active tick resets the count to zero.
    m_idleTicks = m_lastTickActive ? 0 : m_idleTicks + 1;
    if (m_idleTicks >= kIdleTicksBeforeSlowing)
        SetTickPeriod(m_platform.watchKeyChanges(true) ? kReportedKeysIdlePeriodMs : kIdlePeriodMs);
}

bool TfrmGlintpen::Idling() const
{
    // Idle is known from the period alone, so SetTickPeriod(kDrawPeriodMs) ends it.
    return m_tickPeriod == kIdlePeriodMs || m_tickPeriod == kReportedKeysIdlePeriodMs;
}

void TfrmGlintpen::CheckKeysWhileIdle()
{
    // Key reports matter only while idle; fast ticks poll the keys anyway. FTimerID is 0 in a
    // later instance and after FormDestroy.
    if (FTimerID != 0 && Idling())
        DrawTick();
}

void TfrmGlintpen::WakeDrawing()
{
    m_idleTicks = 0;
    // Already ticking fast (a held hotkey's auto-repeat lands here): the stroke goes on.
    if (FTimerID == 0 || m_tickPeriod == kDrawPeriodMs)
        return;
    // The stroke starts at the cursor, as it would after a run of 10 ms ticks.
    MovePenTo(m_platform.cursorPos());
    // Fast ticks poll the keys, so key-change reports are switched off again.
    m_platform.watchKeyChanges(false);
    SetTickPeriod(kDrawPeriodMs);
}

void TfrmGlintpen::DrawOnPointerMotion()
{
    // Called on every reported pointer move, in addition to the timer ticks.
    if (!FDesktopCanvas)
        return;
    DrawTimerProc();
    WatchPointerWhileActive();
}

void TfrmGlintpen::WatchPointerWhileActive()
{
    // Only while a stroke can follow the pointer; otherwise the timer alone wakes the program.
    m_platform.watchPointerMotion(m_lastTickActive && FDrawingEnabled);
}

// ---- drawing engine -------------------------------------------------------

void TfrmGlintpen::AcquireDesktopCanvas()
{
    // The kind of canvas depends on the setting and on whether a compositor is active. The canvas
    // is made from the device FDesktopDC holds.
    FDesktopDC = m_platform.getDesktopDevice(platform::chooseCanvas(m_canvasSetting, m_platform.compositorActive()));
    FDesktopCanvas = FDesktopDC->createCanvas();
}

platform::CanvasKind TfrmGlintpen::CanvasKind() const
{
    return FDesktopDC ? FDesktopDC->kind() : platform::CanvasKind::Direct;
}

void TfrmGlintpen::FollowCanvasChoice()
{
    if (!FDesktopCanvas)
        return;
    // If the kind has not changed, the canvas is kept.
    if (platform::chooseCanvas(m_canvasSetting, m_platform.compositorActive()) == FDesktopDC->kind())
        return;
    // The pen position carries over to the new canvas.
    const QPoint position = FDesktopCanvas->penPos();
    ReleaseDesktopCanvas();
    AcquireDesktopCanvas();
    MovePenTo(position);
}

void TfrmGlintpen::ReleaseDesktopCanvas()
{
    // The canvas goes before the device it was made from.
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
    // Kept so the pen stays where it was on the fresh canvas.
    const QPoint position = FDesktopCanvas->penPos();
    // Releasing the overlay clears it; strokes drawn into the windows need them repainted.
    const bool direct = CanvasKind() == platform::CanvasKind::Direct;
    ReleaseDesktopCanvas();
    if (direct)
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
    // Transparent mode draws with the mask pen, otherwise with the copy pen.
    const auto mode = m_ui->cbTransparent->isChecked() ? platform::PenMode::Mask : platform::PenMode::Copy;
    FDesktopCanvas->setPen(FPenColor, FPenSize, mode);
    FDesktopCanvas->lineTo(p);
}

void TfrmGlintpen::DrawControlFrame(QPoint p)
{
    if (!FDrawingEnabled || !FDesktopCanvas)
        return;
    const std::optional<QRect> found = m_platform.windowRectAt(p);
    // Nothing is drawn where no window is found.
    if (!found)
        return;
    QRect r = *found;
    const auto mode = m_ui->cbTransparent->isChecked() ? platform::PenMode::Mask : platform::PenMode::Copy;
    // Flood fill paints the whole rectangle in the pen colour with a zero-width pen.
    if (m_ui->cbFloodFill->isChecked()) {
        FDesktopCanvas->setPen(FPenColor, 0, mode);
        FDesktopCanvas->setBrush(FPenColor, platform::BrushStyle::Solid);
    } else {
        FDesktopCanvas->setPen(FPenColor, FPenSize, mode);
        FDesktopCanvas->setBrush(FPenColor, platform::BrushStyle::Clear);
        // The outline grows by the pen size on each side; a 100x50 rectangle at pen 3 becomes
        // 106x56.
        r.adjust(-FPenSize, -FPenSize, FPenSize, FPenSize);
    }
    FDesktopCanvas->rectangle(r);
}

// Runs on each fast tick and on each pointer move; it reads the main window's members directly.
void DrawTimerProc()
{
    TfrmGlintpen* const form = frmGlintpen;
    if (!form)
        return;
    platform::Platform& platform = form->m_platform;
    const QPoint cursor = platform.cursorPos();

    // Only the hold-to-draw mode needs the keyboard; the toggle ignores it.
    const bool active = form->FKeepPressed ? form->PaintKeyHeld() : form->FPaintToggled;
    // DrawTick's idle count and WatchPointerWhileActive both read this.
    form->m_lastTickActive = active;
    if (!active)
        form->MovePenTo(cursor);
    else if (form->m_ui->rbtnFreeHand->isChecked())
        form->DrawFreehand(cursor);
    else
        form->DrawControlFrame(cursor);
}

bool TfrmGlintpen::PaintKeyHeld() const
{
    // False while the hotkeys are unregistered, for example after UnregisterAllHotkeys.
    if (!FHotkeysActive)
        return false;
    const shortcut::Split paint = shortcut::split(FPaintHotkey);
    const std::bitset<256> keys = m_platform.keysDown();
    // The modifiers must match exactly: with Ctrl+P as the paint key, holding Ctrl+Shift+P does
    // not count. The key code is checked against the 256-entry key table first.
    return paint.key < keys.size() && keys[paint.key] && keys[vk::Control] == paint.ctrl && keys[vk::Menu] == paint.alt
           && keys[vk::Shift] == paint.shift;
}

// ---- hotkeys --------------------------------------------------------------

unsigned TfrmGlintpen::ShiftToModifiers(const shortcut::Split& s)
{
    // Converts the split shortcut's Shift, Ctrl and Alt flags into the platform's modifier bits.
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
    // Unregistering first lets the same id be bound to a new shortcut.
    m_platform.unregisterHotkey(id);
    const shortcut::Split s = shortcut::split(shortCut);
    if (m_platform.registerHotkey(id, ShiftToModifiers(s), s.key))
        return;
    // On failure the stored shortcut is kept, but it has no binding.
    ShowHotkeyError(shortCut);
}

void TfrmGlintpen::ShowHotkeyError(TShortCut shortCut)
{
    // The message names the shortcut in the platform's key text.
    const QString text = FormatText(NamedString(kWindow, "sCantRegisterHotkey"),
                                    {shortcut::toText(shortCut, &m_platform)});
    // A plain box centred on the screen; drawing and the other hotkeys go on while it is open.
    ShowMessage(text);
}

void TfrmGlintpen::ShowWaylandNotice()
{
    const QString text = NamedString(kWindow, "sWaylandOnlyX11");
    // Said once per start, without stopping the user: a tray message, or a box that does not block.
    if (QSystemTrayIcon::isSystemTrayAvailable() && CoolTrayIcon->isVisible()) {
        CoolTrayIcon->showMessage(QStringLiteral("Glintpen"), text, QSystemTrayIcon::Information);
        return;
    }
    // The box is modeless, opened with open(), and deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Glintpen"), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("WaylandNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TfrmGlintpen::RegisterAllHotkeys()
{
    // Set before binding, so PaintKeyHeld works even if some bindings fail.
    FHotkeysActive = true;
    BindHotkey(FDeleteHotkeyID, FDeleteHotkey);
    BindHotkey(FModeHotkeyID, FModeHotkey);
    BindHotkey(FTransparencyHotkeyID, FTransparencyHotkey);
    BindHotkey(FPaintHotkeyID, FPaintHotkey);
}

void TfrmGlintpen::UnregisterAllHotkeys()
{
    // Guarded, so a second call does not unregister anything again.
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
    // Each setter stores the value, binds it at once and marks the settings as changed.
    FDeleteHotkey = value;
    BindHotkey(FDeleteHotkeyID, value);
    SettingsChanged();
}

void TfrmGlintpen::SetModeHotkey(TShortCut value)
{
    FModeHotkey = value;
    BindHotkey(FModeHotkeyID, value);
    SettingsChanged();
}

void TfrmGlintpen::SetTransparencyHotkey(TShortCut value)
{
    FTransparencyHotkey = value;
    BindHotkey(FTransparencyHotkeyID, value);
    SettingsChanged();
}

void TfrmGlintpen::SetPaintHotkey(TShortCut value)
{
    FPaintHotkey = value;
    BindHotkey(FPaintHotkeyID, value);
    SettingsChanged();
}

void TfrmGlintpen::SetKeepPressed(bool value)
{
    // The paint hotkey flips the toggle state in hold mode too; a switch
    // must not leave the pen drawing with no key held.
    if (value != FKeepPressed)
        FPaintToggled = false;
    FKeepPressed = value;
    SettingsChanged();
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
    // Dispatches a global hotkey by the id it was registered under.
    if (id == FDeleteHotkeyID)
        EraseDrawing();
    else if (id == FModeHotkeyID)
        ToggleMode();
    else if (id == FTransparencyHotkeyID)
        ToggleTransparency();
    else if (id == FPaintHotkeyID) {
        // Wakes the fast timer before flipping the toggle; in hold mode DrawTimerProc ignores the
        // toggle.
        WakeDrawing();
        FPaintToggled = !FPaintToggled;
    }
}

// ---- pen, texts and language ---------------------------------------------------

void TfrmGlintpen::TrackBarChange()
{
    // The slider value is the pen width in pixels; the label reads, for example, "5 px".
    FPenSize = m_ui->TrackBar->value();
    m_ui->lblSize->setText(FormatText(QStringLiteral("%d px"), {QString::number(m_ui->TrackBar->value())}));
    UpdatePenPreview();
}

void TfrmGlintpen::UpdatePenPreview()
{
    // Centres the preview in Panel2: in a panel 40 wide a 10 px pen starts at 15. A pen wider than
    // the panel gets a negative offset.
    const int left = (m_ui->Panel2->width() - FPenSize) / 2;
    const int top = (m_ui->Panel2->height() - FPenSize) / 2;
    m_ui->Shape2->setGeometry(left, top, FPenSize, FPenSize);
    m_ui->Shape2->setBrushColor(colorFromTColor(FPenColor));
}

void TfrmGlintpen::Shape1MouseUp()
{
    // The dialog starts at the last chosen colour; a cancel changes nothing.
    QColorDialog dialog(m_colorDialogColor, this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_colorDialogColor = dialog.selectedColor();
    // The chosen colour is stored for drawing and shown on Shape1 and in the preview.
    FPenColor = tcolorFromQColor(m_colorDialogColor);
    m_ui->Shape1->setBrushColor(m_colorDialogColor);
    UpdatePenPreview();
    SettingsChanged();
}

void TfrmGlintpen::UpdateTexts()
{
    // sPaint takes two arguments, the paint hotkey and the delete hotkey.
    m_ui->lblPaint->setText(FormatText(NamedString(kWindow, "sPaint"),
                                       {shortcut::toText(FPaintHotkey, &m_platform),
                                        shortcut::toText(FDeleteHotkey, &m_platform)}));
    m_ui->lblMode->setText(FormatText(NamedString(kWindow, "sMode"), {shortcut::toText(FModeHotkey, &m_platform)}));
    m_ui->pnlPen->setCaption(NamedString(kWindow, "sPenAndPanel"));
    m_ui->pnlDraw->setCaption(NamedString(kWindow, "sPaintPanel"));
    m_ui->pnlMode->setCaption(NamedString(kWindow, "sModePanel"));
}

void TfrmGlintpen::UpdateLanguageMenu()
{
    // Exactly the active language's menu item is checked.
    m_ui->mnuGerman->setChecked(m_siLangDispatcher->ActiveLanguage() == TsiLangDispatcher::German);
    m_ui->mnuEnglish->setChecked(m_siLangDispatcher->ActiveLanguage() == TsiLangDispatcher::English);
}

void TfrmGlintpen::siLangChangeLanguage()
{
    // Rebuilds the texts that are assembled in code, which translation does not cover.
    m_ui->lblSize->setText(FormatText(QStringLiteral("%d px"), {QString::number(m_ui->TrackBar->value())}));
    UpdateTexts();
}

void TfrmGlintpen::mnuEnglishClick()
{
    m_siLangDispatcher->SetActiveLanguage(TsiLangDispatcher::English);
    UpdateLanguageMenu();
    SettingsChanged();
}

void TfrmGlintpen::mnuGermanClick()
{
    m_siLangDispatcher->SetActiveLanguage(TsiLangDispatcher::German);
    UpdateLanguageMenu();
    SettingsChanged();
}

// ---- menus and tray -----------------------------------------------------------

void TfrmGlintpen::Minimieren1Click()
{
    showMinimized();
}

void TfrmGlintpen::Beenden1Click()
{
    CloseMainWindow();
}

void TfrmGlintpen::pmnuCloseClick()
{
    CloseMainWindow();
}

void TfrmGlintpen::pmnuRestoreClick()
{
    CoolTrayIconClick();
}

void TfrmGlintpen::CoolTrayIconClick()
{
    showNormal();
    raise();
    activateWindow();
}

void TfrmGlintpen::Stiftlschen1Click()
{
    EraseDrawing();
}

void TfrmGlintpen::mnuVisitWebsiteClick()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral(GLINTPEN_WEBSITE_URL)));
}

void TfrmGlintpen::mnuVisitForumClick()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral(GLINTPEN_FORUM_URL)));
}

QString TfrmGlintpen::UpdateServerAddress() const
{
    // The tests point the program at their own server; the program never writes this key.
    const QVariant address = FSettings ? FSettings->value(QStringLiteral("UpdateServer")) : QVariant();
    // Without the key, the built-in update index address is used.
    return address.isValid() ? address.toString() : QStringLiteral(GLINTPEN_UPDATE_INDEX_URL);
}

void TfrmGlintpen::mnuOnlineUpdateClick()
{
    try {
        TOnlineUpdate update;
        update.SetApplicationRootPath(QCoreApplication::applicationDirPath());
        update.SetProductTitle(QStringLiteral("Glintpen"));
        update.SetUpdateServer(UpdateServerAddress());
        update.SetFileToStart(QCoreApplication::applicationFilePath());
        update.SetWriteParamFile(false);
        update.SetBandwidthLimit(0);
        // The wizard can end the program through the usual close path.
        update.SetOnCloseApplication([this] { CloseMainWindow(); });
        update.SetLanguage(m_siLangDispatcher->ActiveLanguage() == TsiLangDispatcher::German ? QStringLiteral("German")
                                                                                              : QStringLiteral("English"));
        update.Execute();
    } catch (const std::exception& error) {
        // Only the client's set-up can fail here; the wizard reports its own errors.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Glintpen"), QString::fromStdString(error.what()),
            QMessageBox::Ok);
        box.exec();
    }
}

void TfrmGlintpen::mnuStartWithWindowsClick()
{
    // A non-empty path marks a failed write or removal.
    QString failedPath;
    if (m_ui->mnuStartWithWindows->isChecked()) {
        if (!autostart::writeEntry(QCoreApplication::applicationFilePath()))
            failedPath = autostart::entryPath();
    } else if (!autostart::removeEntry()) {
        failedPath = autostart::entryPath();
    }
    // The check mark shows what is on disk, also after a failed write.
    ReadAutostartState();
    if (!failedPath.isEmpty())
        ShowMessage(FormatText(NamedString(kWindow, "sCantWriteAutostart"), {QDir::toNativeSeparators(failedPath)}));
}

void TfrmGlintpen::ShowMessage(const QString& text)
{
    // Once the display is lost, messages go to standard error instead of a box.
    if (m_displayLost) {
        std::fprintf(stderr, "Glintpen: %s\n", qPrintable(text));
        return;
    }
    // A modal box with no parent window.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Glintpen"), text, QMessageBox::Ok);
    box.exec();
}
