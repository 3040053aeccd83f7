#pragma once

#include "Platform.h"
#include "ShortCut.h"

#include <QColor>
#include <QMainWindow>

#include <cstdint>
#include <memory>

class QMenu;
class QSettings;
class QSystemTrayIcon;
class TDXPopUpToPopUpMenu;

namespace platform {
class InstanceRegistry;
}
class TsiLangDispatcher;

namespace Ui {
class TfrmGlintpen;
}

// The main window: owner of the screen drawing, the hotkeys and the settings.
class TfrmGlintpen : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmGlintpen(platform::Platform& platform, QWidget* parent = nullptr);
    ~TfrmGlintpen() override;

    // Construction steps, run by the start-up in this order.
    void FormCreate(const QStringList& arguments);
    void AfterConstruction();
    // Whether this process is the running instance (it may draw).
    bool IsRunningInstance() const { return FDrawingEnabled || FTimerID != 0; }

    // Closes the main window, which ends the program through the normal shutdown.
    void CloseMainWindow();
    // A close asked for by another process: done once no dialog or message box is open.
    void RequestClose();
    // The running instance's answer to a request of another start (see RemoteCommand.h).
    QByteArray AnswerRemoteRequest(const QByteArray& request);
    // Runs the shutdown steps; false when the settings could not be saved.
    bool ShutDown();
    // The display is gone and the process ends: only the settings are written.
    void DisplayLost();

    // Shows the window at start, or leaves it in the tray when it starts minimised.
    void ShowAtStart();

    // Menu commands that open the dialogs.
    void mnuEditShortCutClick();
    void Info1Click();

    // Menu, tray and control events.
    void TrackBarChange();
    void UpdatePenPreview();
    void Shape1MouseUp();
    void UpdateTexts();
    void UpdateLanguageMenu();
    void mnuEnglishClick();
    void mnuGermanClick();
    void Minimieren1Click();
    void Beenden1Click();
    void pmnuCloseClick();
    void pmnuRestoreClick();
    void CoolTrayIconClick();
    void Stiftlschen1Click();
    void mnuVisitWebsiteClick();
    void mnuVisitForumClick();
    void mnuOnlineUpdateClick();
    // The address of the update server's index.
    QString UpdateServerAddress() const;
    void mnuStartWithWindowsClick();

    // Drawing engine.
    void AcquireDesktopCanvas();
    void ReleaseDesktopCanvas();
    void RepaintAllWindows();
    void EraseDrawing();
    void MovePenTo(QPoint p);
    void DrawFreehand(QPoint p);
    void DrawControlFrame(QPoint p);
    // Takes the canvas the "Canvas" setting and the compositor call for now,
    // when it differs from the one in use (what was drawn may go with the old one).
    void FollowCanvasChoice();
    platform::CanvasKind CanvasKind() const;
    platform::CanvasSetting CanvasSetting() const { return m_canvasSetting; }

    // Hotkeys.
    static unsigned ShiftToModifiers(const shortcut::Split& s);
    void BindHotkey(std::uint32_t id, TShortCut shortCut);
    void RegisterAllHotkeys();
    void UnregisterAllHotkeys();
    void SetDeleteHotkey(TShortCut value);
    void SetModeHotkey(TShortCut value);
    void SetTransparencyHotkey(TShortCut value);
    void SetPaintHotkey(TShortCut value);
    // Switching between hold and toggle always starts with painting off.
    void SetKeepPressed(bool value);
    void SetPaintToggled(bool value) { FPaintToggled = value; }
    void ToggleMode();
    void ToggleTransparency();
    void WMHotKey(std::uint32_t id);

    TShortCut DeleteHotkey() const { return FDeleteHotkey; }
    TShortCut PaintHotkey() const { return FPaintHotkey; }
    TShortCut ModeHotkey() const { return FModeHotkey; }
    TShortCut TransparencyHotkey() const { return FTransparencyHotkey; }
    bool KeepPressed() const { return FKeepPressed; }
    bool PaintToggled() const { return FPaintToggled; }
    bool DrawingEnabled() const { return FDrawingEnabled; }
    void SetDrawingEnabled(bool value) { FDrawingEnabled = value; }
    int PenSize() const { return FPenSize; }
    platform::TColor PenColor() const { return FPenColor; }

    Ui::TfrmGlintpen* ui() const { return m_ui.get(); }
    platform::Platform& Platform() const { return m_platform; }
    TsiLangDispatcher& siLangDispatcher() const { return *m_siLangDispatcher; }
    QSystemTrayIcon* TrayIcon() const { return CoolTrayIcon; }
    QMenu* TrayMenu() const { return PopupMenu; }

    // One tick of the drawing timer: the drawing step, then the choice of the
    // next period (10 ms while drawing may happen, slower while nothing can).
    void DrawTick();
    int TickPeriod() const { return m_tickPeriod; }
    // Whether the paint combination is held down now (exact modifier set).
    bool PaintKeyHeld() const;

    friend void DrawTimerProc();

protected:
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Greets the user with the About dialog once, when a setup asked for it.
    void FirstStartGreeting();
    void FormShow();
    // Centres the window on the screen when it is first placed.
    void CentreOnce();
    void FormDestroy();
    void BeforeDestruction();
    void LoadSettings();
    // False when the settings could not be written; the user has been told where.
    bool SaveSettings();
    // Every value on disk now, so a crash or a lost display loses nothing.
    void SettingsChanged();
    bool WriteSettings();
    void ReportSettingsNotSaved();
    void WatchSettingChanges();
    void ReadAutostartState();
    void siLangChangeLanguage();
    void CreateTray();
    void SetTickPeriod(int milliseconds);
    void WakeDrawing();
    // A drawing step straight on pointer motion, between the timer's ticks.
    void DrawOnPointerMotion();
    void WatchPointerWhileActive();
    // Any key went down or up while the timer idles: the paint keys may now be held.
    void CheckKeysWhileIdle();
    bool Idling() const;
    void ShowHotkeyError(TShortCut shortCut);
    void ShowWaylandNotice();
    // The platform's simple message box: the application title, the text, OK.
    void ShowMessage(const QString& text);
    void ActivateFromOtherInstance();
    void CloseWhenNoDialogIsOpen();
    void SetPaintState(bool on);
    QByteArray RemoteStatus() const;

    platform::Platform& m_platform;
    std::unique_ptr<Ui::TfrmGlintpen> m_ui;
    std::unique_ptr<TsiLangDispatcher> m_siLangDispatcher;

    std::unique_ptr<platform::ScreenDevice> FDesktopDC;
    std::unique_ptr<platform::Canvas> FDesktopCanvas;
    int FTimerID = 0;
    int FPenSize = 10;
    platform::TColor FPenColor = 33023;
    std::uint32_t FDeleteHotkeyID = 0;
    std::uint32_t FModeHotkeyID = 0;
    std::uint32_t FTransparencyHotkeyID = 0;
    std::uint32_t FPaintHotkeyID = 0;
    std::unique_ptr<QSettings> FSettings;
    TShortCut FDeleteHotkey = 0x8033;
    TShortCut FPaintHotkey = 0x8032;
    TShortCut FModeHotkey = 0x8034;
    bool FDrawingEnabled = false;
    TShortCut FTransparencyHotkey = 0x8035;
    bool FKeepPressed = true;
    bool FPaintToggled = false;
    bool FHotkeysActive = false;
    bool m_shutDown = false;
    bool m_displayLost = false;
    bool m_settingsSaved = true;
    bool m_settingsLoaded = false;
    bool m_settingsFailureReported = false;
    bool m_mainLoopRunning = false;
    QSystemTrayIcon* CoolTrayIcon = nullptr;
    QMenu* PopupMenu = nullptr;
    TDXPopUpToPopUpMenu* DXPopUpToPopUpMenu = nullptr;
    // The colour dialog opens with the colour last chosen in it during this run.
    QColor m_colorDialogColor = Qt::black;
    bool m_centred = false;
    int m_tickPeriod = 0;
    int m_idleTicks = 0;
    // The drawing step's decision, so the timer's pacing needs no second keyboard query.
    bool m_lastTickActive = false;
    platform::CanvasSetting m_canvasSetting = platform::CanvasSetting::Auto;
    std::unique_ptr<platform::InstanceRegistry> m_instances;
};

// The process-wide reference the timer callback reaches the main window through.
extern TfrmGlintpen* frmGlintpen;

// The 10 ms drawing tick.
void DrawTimerProc();
