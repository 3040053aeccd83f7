/*
 * Tests the main window end to end on the fake platform and the real user settings store: defaults
 * on a clean account, settings surviving a restart and being corrected when out of range, the pen
 * size preview, texts in both languages, the autostart entry and its escaping, the colour dialog,
 * layout, and minimising without a tray. restart() destroys the window so that its shutdown writes
 * the settings, then builds a new one that reads them back, which is how persistence is checked.
 */
#include "Autostart.h"
#include "LanguageDispatcher.h"
#include "MainWindowFixture.h"
#include "ModalHelpers.h"
#include "ui_frmGlintpen.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

namespace {

// Opens the same native user store that the fixture clears; each call yields a separate QSettings
// object on it.
QSettings storedSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Lumorasoft", "Glintpen");
}

} // namespace

class MainWindowTest : public MainWindowFixture {
protected:
    void restart()
    {
        // The old window must be destroyed first so its shutdown saves the settings the new one
        // loads; frmGlintpen is repointed because it would otherwise still refer to the destroyed
        // window.
        window.reset();
        window = std::make_unique<TfrmGlintpen>(fake);
        frmGlintpen = window.get();
        window->AfterConstruction();
    }
    Ui::TfrmGlintpen& ui() { return *window->ui(); }
};

TEST_F(MainWindowTest, CleanAccountStartsWithTheDefaults)
{
    window->AfterConstruction();
    EXPECT_EQ(ui().TrackBar->value(), 10);
    EXPECT_EQ(window->PenSize(), 10);
    EXPECT_EQ(ui().lblSize->text(), "10 px");
    // 33023 is 0x0080FF in the stored 0x00BBGGRR form, i.e. red 255, green 128 and blue 0, the
    // swatch colour checked below.
    EXPECT_EQ(window->PenColor(), 33023u);
    EXPECT_TRUE(ui().rbtnFreeHand->isChecked());
    EXPECT_FALSE(ui().rbtnControl->isChecked());
    EXPECT_TRUE(window->KeepPressed());
    EXPECT_FALSE(ui().mnuMinimizeOnStart->isChecked());
    EXPECT_FALSE(ui().cbTransparent->isChecked());
    EXPECT_FALSE(ui().cbFloodFill->isChecked());
    EXPECT_TRUE(ui().mnuEnglish->isChecked());
    EXPECT_FALSE(ui().mnuGerman->isChecked());
    EXPECT_EQ(ui().rbtnControl->text(), "Visual controls");
    EXPECT_EQ(ui().Shape2->geometry(), QRect(15, 15, 10, 10));
    EXPECT_EQ(ui().Shape1->BrushColor(), QColor(255, 128, 0));
    EXPECT_EQ(window->PaintHotkey(), 0x8032);
    EXPECT_EQ(window->DeleteHotkey(), 0x8033);
    EXPECT_EQ(window->ModeHotkey(), 0x8034);
    EXPECT_EQ(window->TransparencyHotkey(), 0x8035);
    EXPECT_FALSE(storedSettings().contains("FirstStart"));
}

TEST_F(MainWindowTest, ChoicesSurviveARestart)
{
    window->AfterConstruction();
    ui().TrackBar->setValue(17);
    ui().mnuGerman->trigger();
    ui().rbtnControl->setChecked(true);
    ui().mnuMinimizeOnStart->trigger();
    ui().cbTransparent->setChecked(true);
    ui().cbFloodFill->setChecked(true);
    window->SetPaintHotkey(0x6044);
    window->SetKeepPressed(false);

    restart();
    EXPECT_EQ(window->PenSize(), 17);
    EXPECT_EQ(ui().lblSize->text(), "17 px");
    EXPECT_TRUE(ui().mnuGerman->isChecked());
    EXPECT_EQ(ui().rbtnControl->text(), "Steuerelemente");
    EXPECT_TRUE(ui().rbtnControl->isChecked());
    EXPECT_TRUE(ui().mnuMinimizeOnStart->isChecked());
    EXPECT_TRUE(ui().cbTransparent->isChecked());
    EXPECT_TRUE(ui().cbFloodFill->isChecked());
    EXPECT_EQ(window->PaintHotkey(), 0x6044);
    EXPECT_FALSE(window->KeepPressed());

    window.reset();
    // Booleans and the mode are stored as the numbers the registry held.
    QSettings stored = storedSettings();
    // Visual controls are stored as mode 2 and German as language 1, and 24644 is the decimal form
    // of the hotkey 0x6044.
    EXPECT_EQ(stored.value("Mode").toString(), "2");
    EXPECT_EQ(stored.value("KeepPressed").toString(), "0");
    EXPECT_EQ(stored.value("Transparency").toString(), "1");
    EXPECT_EQ(stored.value("Lang").toString(), "1");
    EXPECT_EQ(stored.value("PaintHotkey").toString(), "24644");
}

TEST_F(MainWindowTest, StoredValuesOutsideTheirRange)
{
    // Each case stores one raw value: mode 7 loads as visual controls and is written back as 2;
    // language 1 stays German while 5 falls back to English (2); marker sizes 35 and 0 are clamped
    // to 20 and 1, and a non-number gives the default 10; 0x18036 keeps its low 16 bits as 0x8036
    // (32822); and transparency 5 reads as on and is written back as 1.
    const struct {
        const char* name;
        QVariant stored;
        std::function<void()> check;
        const char* writtenBack;
    } cases[] = {
        {"Mode", 7, [this] { EXPECT_TRUE(ui().rbtnControl->isChecked()); }, "2"},
        {"Lang", 1,
         [this] {
             EXPECT_TRUE(ui().mnuGerman->isChecked());
             EXPECT_FALSE(ui().mnuEnglish->isChecked());
         },
         "1"},
        {"Lang", 5,
         [this] {
             EXPECT_TRUE(ui().mnuEnglish->isChecked());
             EXPECT_FALSE(ui().mnuGerman->isChecked());
         },
         "2"},
        {"MarkerSize", 35, [this] { EXPECT_EQ(window->PenSize(), 20); }, "20"},
        {"MarkerSize", 0, [this] { EXPECT_EQ(window->PenSize(), 1); }, "1"},
        {"MarkerSize", "wide", [this] { EXPECT_EQ(window->PenSize(), 10); }, "10"},
        {"DeleteHotkey", 0x18036, [this] { EXPECT_EQ(window->DeleteHotkey(), 0x8036); }, "32822"},
        {"Transparency", 5, [this] { EXPECT_TRUE(ui().cbTransparent->isChecked()); }, "1"},
    };
    // Each case starts from an empty store holding one value and restarts to load it, then checks
    // the window, destroys it, and reads what its shutdown wrote in place of the stored value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storedSettings().clear();
        storedSettings().setValue(c.name, c.stored);
        restart();
        c.check();
        window.reset();
        EXPECT_EQ(storedSettings().value(c.name).toString(), c.writtenBack);
    }
}

TEST_F(MainWindowTest, TrackBarSetsPenLabelAndPreview)
{
    window->AfterConstruction();
    const struct {
        int size;
        QRect circle;
    } cases[] = {{20, {10, 10, 20, 20}}, {10, {15, 15, 10, 10}}, {1, {20, 20, 1, 1}}, {7, {17, 17, 7, 7}}};
    for (const auto& c : cases) {
        ui().TrackBar->setValue(c.size);
        EXPECT_EQ(window->PenSize(), c.size);
        EXPECT_EQ(ui().lblSize->text(), QString("%1 px").arg(c.size));
        EXPECT_EQ(ui().Shape2->geometry(), c.circle);
    }
}

TEST_F(MainWindowTest, LabelsNameTheHotkeysInBothLanguages)
{
    window->AfterConstruction();
    ui().mnuGerman->trigger();
    EXPECT_EQ(ui().lblPaint->text(),
              QString::fromUtf8("Halten Sie Alt+2 gedrückt und fahren Sie mit der Maus um zu zeichnen. Mit Alt+3 wird "
                                "das gezeichnete wieder gelöscht."));
    EXPECT_EQ(ui().lblMode->text(), "Mit der Tastenkombination Alt+4 kann der Modus gewechselt werden.");
    EXPECT_EQ(ui().pnlPen->Caption(), QString::fromUtf8("Stift und Fläche"));
    EXPECT_EQ(ui().Datei1->title(), "Datei");
    EXPECT_EQ(ui().Info1->text(), "Info...");

    ui().mnuEnglish->trigger();
    EXPECT_EQ(ui().lblPaint->text(),
              "To draw hold down Alt+2 and move the mouse. Press Alt+3 to delete the drawing");
    EXPECT_EQ(ui().lblMode->text(), "Press Alt+4 to change the mode.");
    EXPECT_EQ(ui().pnlDraw->Caption(), "Drawing");
    EXPECT_EQ(ui().pnlMode->Caption(), "Mode");
    EXPECT_EQ(ui().pnlPen->Caption(), "Pen and Fill");
    EXPECT_EQ(ui().Info1->text(), "About...");
    EXPECT_EQ(ui().mnuGerman->text(), "Deutsch");
    EXPECT_EQ(window->TrayIcon()->toolTip(), "Glintpen") << "an empty English cell shows the German text";
    EXPECT_EQ(window->TrayMenu()->actions().first()->text(), "Restore");

    window->SetPaintHotkey(0x6044);
    // UpdateTexts rebuilds the labels from the new hotkey; 0x6044 is Shift (0x20) plus Control
    // (0x40) with 'D', and it is named with the German modifier names even in English.
    window->UpdateTexts();
    EXPECT_TRUE(ui().lblPaint->text().startsWith("To draw hold down Umsch+Strg+D and"));
}

TEST_F(MainWindowTest, LanguageMenuAlwaysShowsOneCheckMark)
{
    window->AfterConstruction();
    // Triggering the language that is already checked keeps it checked, and exactly one of the two
    // stays checked after each click.
    for (QAction* click : {ui().mnuGerman, ui().mnuGerman, ui().mnuEnglish, ui().mnuEnglish, ui().mnuGerman}) {
        click->trigger();
        EXPECT_TRUE(click->isChecked());
        EXPECT_NE(ui().mnuGerman->isChecked(), ui().mnuEnglish->isChecked());
    }
}

TEST_F(MainWindowTest, AutostartEntryFollowsTheMenu)
{
    QFile::remove(autostart::entryPath());
    window->AfterConstruction();
    EXPECT_FALSE(ui().mnuStartWithWindows->isChecked());

    // Triggering the menu writes or removes the entry immediately, and at start the check mark
    // reflects whether the entry exists.
    ui().mnuStartWithWindows->trigger();
    ASSERT_TRUE(QFile::exists(autostart::entryPath())) << "written at once";
    QFile entry(autostart::entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("\nExec=" + autostart::execValue(QCoreApplication::applicationFilePath()).toUtf8() + "\n"));
    entry.close();

    restart();
    EXPECT_TRUE(ui().mnuStartWithWindows->isChecked()) << "the entry sets the check mark at start";

    ui().mnuStartWithWindows->trigger();
    EXPECT_FALSE(QFile::exists(autostart::entryPath()));
    // Switching it off when the entry is already gone does nothing.
    ui().mnuStartWithWindows->setChecked(true);
    ui().mnuStartWithWindows->trigger();
    EXPECT_FALSE(QFile::exists(autostart::entryPath()));
}

TEST_F(MainWindowTest, AFailedAutostartWriteIsToldAndTheCheckMarkShowsTheDisk)
{
    QFile::remove(autostart::entryPath());
    const QString folder = QFileInfo(autostart::entryPath()).path();
    QDir(folder).removeRecursively();
    // A file created at the autostart folder path makes writing the entry fail.
    QFile blocker(folder); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    window->AfterConstruction();

    MessageBoxCollector boxes;
    ui().mnuStartWithWindows->trigger();
    // The check mark follows what is on disk, not the click, and exactly one box names the entry
    // path.
    EXPECT_FALSE(ui().mnuStartWithWindows->isChecked()) << "nothing was written";
    EXPECT_EQ(boxes.texts(), QStringList{"The autostart entry " + autostart::entryPath() + " could not be changed."});
    QFile::remove(folder);
}

TEST_F(MainWindowTest, SettingsThatCannotBeSavedAreToldOnceInTheActiveLanguage)
{
    const QString path = storedSettings().fileName();
    // Each round restarts, removes the settings file and puts a folder at its path so that saving
    // fails; ShutDown then returns false and shows exactly one box in the active language.
    for (const bool german : {false, true}) {
        restart();
        if (german)
            window->mnuGermanClick();
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkpath(path + "/blocked")); // a folder where the file should be
        MessageBoxCollector boxes;
        EXPECT_FALSE(window->ShutDown());
        const QString expected = german ? "Die Einstellungen konnten nicht in " + path + " gespeichert werden."
                                        : "The settings could not be saved to " + path + ".";
        EXPECT_EQ(boxes.texts(), QStringList{expected});
        QDir(path).removeRecursively();
    }
    // With the folder gone, saving succeeds, so ShutDown returns true and nothing is shown.
    restart();
    MessageBoxCollector boxes;
    EXPECT_TRUE(window->ShutDown());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST(Autostart, ACraftedFolderNameCannotAddKeysToTheEntry)
{
    // The newlines, carriage return and tab in the program path must stay escaped inside the
    // single Exec line, so that no extra keys such as Hidden or Terminal appear.
    const QString program = "/tmp/x\nHidden=true\r\n\tTerminal=true/glintpen";
    ASSERT_TRUE(autostart::writeEntry(program));
    QFile entry(autostart::entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = entry.readAll().split('\n');
    EXPECT_EQ(lines, (QList<QByteArray>{"[Desktop Entry]", "Type=Application", "Name=Glintpen",
                                        R"(Exec="/tmp/x\nHidden=true\r\n\tTerminal=true/glintpen")",
                                        "X-GNOME-Autostart-enabled=true", ""}));
    entry.close();
    // Validation runs only where desktop-file-validate is installed, and waits up to 20 seconds
    // for it.
    if (QFile::exists("/usr/bin/desktop-file-validate")) {
        QProcess validate;
        validate.start("desktop-file-validate", {autostart::entryPath()});
        ASSERT_TRUE(validate.waitForFinished(20000));
        EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    }
    QFile::remove(autostart::entryPath());
}

TEST(Autostart, ExecValueIsQuotedAsDesktopEntriesRequire)
{
    EXPECT_EQ(autostart::execValue("/opt/glintpen/glintpen"), "\"/opt/glintpen/glintpen\"");
    EXPECT_EQ(autostart::execValue("/home/me/My Tools/glintpen"), "\"/home/me/My Tools/glintpen\"");
    // The path is wrapped in double quotes; a double quote, $ or ` gets a backslash and that
    // backslash is doubled, so each gains two, while a backslash becomes four and % becomes %%.
    EXPECT_EQ(autostart::execValue("/a\"b$c`d"), "\"/a\\\\\"b\\\\$c\\\\`d\"");
    EXPECT_EQ(autostart::execValue("/back\\slash"), "\"/back\\\\\\\\slash\"");
    EXPECT_EQ(autostart::execValue("/100%/glintpen"), "\"/100%%/glintpen\"");
}

TEST_F(MainWindowTest, ColourDialogSetsPenSwatchAndPreview)
{
    window->AfterConstruction();
    QColor offered;
    OnModal<QColorDialog>([&](QColorDialog& dialog) {
        offered = dialog.currentColor();
        dialog.setCurrentColor(QColor(0, 0, 255));
        dialog.accept();
    });
    QTest::mouseClick(ui().Shape1, Qt::LeftButton);
    EXPECT_EQ(offered, QColor(Qt::black)) << "not preset with the pen colour";
    EXPECT_EQ(window->PenColor(), 0xFF0000u) << "blue is 0x00FF0000 in the stored form";
    EXPECT_EQ(ui().Shape1->BrushColor(), QColor(0, 0, 255));
    EXPECT_EQ(ui().Shape2->BrushColor(), QColor(0, 0, 255));

    OnModal<QColorDialog>([&](QColorDialog& dialog) {
        offered = dialog.currentColor();
        dialog.setCurrentColor(QColor(10, 200, 30));
        dialog.reject();
    });
    // A right click opens the dialog as well.
    QTest::mouseClick(ui().Shape1, Qt::RightButton);
    EXPECT_EQ(offered, QColor(0, 0, 255)) << "opens with the colour last chosen";
    EXPECT_EQ(window->PenColor(), 0xFF0000u) << "cancel changes nothing";
}

TEST_F(MainWindowTest, GermanAlsoTranslatesQtsOwnDialogs)
{
    // Language 1 is German, and it is stored before start so the window loads it.
    storedSettings().setValue("Lang", 1);
    window->AfterConstruction();
    QString title;
    OnModal<QColorDialog>([&](QColorDialog& dialog) {
        title = dialog.windowTitle();
        dialog.reject();
    });
    QTest::mouseClick(ui().Shape1, Qt::LeftButton);
    EXPECT_EQ(title, "Farbauswahl");
}

TEST_F(MainWindowTest, GroupBoxGivesItsLabelTheClientArea)
{
    window->AfterConstruction();
    window->show();
    EXPECT_EQ(ui().pnlDraw->geometry(), QRect(5, 4, 205, 85));
    EXPECT_EQ(ui().lblPaint->geometry(), QRect(7, 26, 190, 52));
    EXPECT_EQ(window->size(), QSize(417, 270));
}

TEST_F(MainWindowTest, WithoutATrayMinimisingKeepsTheWindowReachable)
{
    // The test requires a session without a system tray; qWait lets the minimise take effect
    // before the window state is read.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    window->AfterConstruction();
    window->show();
    ui().Minimieren1->trigger();
    QTest::qWait(50);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
    // The tray menu's Restore action still works even though no tray icon is shown.
    window->TrayMenu()->actions().first()->trigger(); // Restore
    EXPECT_FALSE(window->isMinimized());
}
