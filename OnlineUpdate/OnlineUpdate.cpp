/*
 * Drives an online update through a wizard dialog. Execute resets the state and runs the dialog,
 * which calls Step with a page number. The search step runs Check: it fetches the index, then the
 * check reply, then posts a form, and the reply gives the package URL and module list. The
 * download step runs DownloadAndUnpack, which retries downloads and reruns them after a truncated
 * archive. Finish writes the ".new" module file and starts the updater. FRequest points at the
 * running request only while it runs, so Abort can cancel it.
 */
#include "OnlineUpdate.h"

#include "EightBit.h"
#include "EncryptDecryptString.h"
#include "HttpRequest.h"
#include "LanguageDispatcher.h"
#include "SystemHelpers.h"
#include "TarGzExtractor.h"
#include "UpdateError.h"
#include "UpdateHandOff.h"
#include "UpdateProtocol.h"
#include "frmOnlineUpdate.h"
#include "lumoraProxySettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include "UpdateCookieJar.h"
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTimer>

#include <memory>

using namespace UpdateProtocol;

namespace {

// Attempts per download pass; an attempt that fails is retried until this count is reached.
constexpr int DownloadAttempts = 3;
// Whole download-and-unpack passes; only a truncated archive leads to another pass, so at most 9
// downloads happen.
constexpr int DownloadPasses = 3;
// With RetryPauseMs, this gives 151 × 100 ms, about 15 s between attempts, checked for abort every
// 100 ms.
constexpr int RetryPauses = 151;
constexpr int RetryPauseMs = 100;
// The shortest time in milliseconds between two progress updates of the display.
constexpr qint64 ProgressInterval = 40;

// Waits without blocking the windows.
void Pause(int Milliseconds)
{
    // The nested loop keeps handling events, so a click on abort is seen during the pause.
    QEventLoop loop;
    QTimer::singleShot(Milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QString Message(const std::exception& Error)
{
    return QString::fromStdString(Error.what());
}

} // namespace

TOnlineUpdate::TOnlineUpdate()
    : FCookies(new TUpdateCookieJar(&FCookieOwner))
    , FProxySettings(std::make_unique<TlumoraProxySettings>())
{
}

TOnlineUpdate::~TOnlineUpdate() = default;

void TOnlineUpdate::SetApplicationRootPath(const QString& Value)
{
    // The root always ends in a native separator, which the header of PrepareModuleFile requires.
    FApplicationRootPath = IncludeTrailingChar(Value, QDir::separator());
}

void TOnlineUpdate::SetUpdateServer(const QString& Value)
{
    // An https address would turn into "http://https://..." otherwise.
    const bool hasScheme = Value.contains(QLatin1String("http://")) || Value.startsWith(QLatin1String("https://"));
    FUpdateServer = hasScheme ? Value : QStringLiteral("http://") + Value;
}

int TOnlineUpdate::LanguageNumber() const
{
    // Any language other than "german" in any case, including an empty one, gives English.
    return FLanguage.compare(QLatin1String("german"), Qt::CaseInsensitive) == 0 ? TsiLangDispatcher::German
                                                                                  : TsiLangDispatcher::English;
}

void TOnlineUpdate::NewHTTP()
{
    // Each request gets a fresh manager, and reassigning FHTTP deletes the one before it.
    auto next = std::make_unique<QNetworkAccessManager>();
    next->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    // setCookieJar makes the manager the jar's parent, so the next line takes it back before that
    // manager is deleted.
    next->setCookieJar(FCookies);
    // The jar outlives every manager: it is shared, not theirs.
    FCookies->setParent(&FCookieOwner);
    // Each new manager gets the current proxy settings, so changes made in the dialog apply to the
    // next request.
    FProxySettings->AssignHTTP(next.get());
    FHTTP = std::move(next);
}

THttpRequest TOnlineUpdate::NewRequest()
{
    NewHTTP();
    // The display follows the bytes at most every ProgressInterval ms: redrawing
    // it for every piece that arrives would slow a fast transfer down.
    auto shown = std::make_shared<QElapsedTimer>();
    // Holds the latest count not yet shown, or -1 when there is none. It is shared so that the
    // copies of the lambdas inside THttpRequest see the same state.
    auto pending = std::make_shared<qint64>(-1);
    TTransferEvents events;
    events.Begin = [this, shown, pending](qint64 Total) {
        shown->start();
        *pending = -1;
        if (FWizard)
            FWizard->TransferBegin(Total);
    };
    events.Progress = [this, shown, pending](qint64 Count) {
        *pending = Count;
        // Example: counts arriving 10, 20 and 45 ms after Begin are shown only at 45 ms. A clock
        // that was never started, because Begin has not run, shows a count at once.
        if (!FWizard || (shown->isValid() && shown->elapsed() < ProgressInterval))
            return;
        shown->start();
        *pending = -1;
        FWizard->TransferProgress(Count);
    };
    events.End = [this, pending] {
        if (!FWizard)
            return;
        // This shows the final count even when it arrived within the interval.
        if (*pending >= 0)
            FWizard->TransferProgress(*pending);
        FWizard->TransferEnd();
    };
    // THttpRequest can be neither copied nor moved, so returning it by value relies on guaranteed
    // copy elision.
    return THttpRequest(*FHTTP, FTransferTimeout, std::move(events));
}

void TOnlineUpdate::Execute()
{
    NewHTTP();
    FCookies->Clear();
    // Every run downloads into a newly named .tar.gz file in the temporary folder.
    FPackagePath = GetTempDir() + CreateTempFileName() + QStringLiteral(".tar.gz");
    FUpdateAvailable = false;
    FAborted = false;
    FModules.clear();
    FModuleFile = PrepareModuleFile(FApplicationRootPath);

    // The wizard lives on the stack, so FWizard is valid only while exec runs, which is also when
    // its callbacks fire.
    TfrmOnlineUpdate wizard;
    FWizard = &wizard;
    wizard.SetProductTitle(FProductTitle);
    wizard.SetServerName(FUpdateServer);
    wizard.SetOnStep([this](int Number) { Step(Number); });
    wizard.SetOnAbort([this] { Abort(); });
    wizard.SetOnProxySettings([this] { ProxySettings(); });
    if (!FLanguage.isEmpty())
        wizard.SetLanguage(FLanguage);
    wizard.exec();
    FWizard = nullptr;
}

void TOnlineUpdate::Step(int Number)
{
    switch (Number) {
    case TfrmOnlineUpdate::stSearch:
        FWizard->LockButtons();
        Check();
        FWizard->UnlockButtons();
        FWizard->NextPage();
        break;
    case TfrmOnlineUpdate::stDownload:
        DownloadAndUnpack();
        break;
    case TfrmOnlineUpdate::stFinish:
        Finish();
        break;
    default:
        break;
    }
}

void TOnlineUpdate::Abort()
{
    // The flag is set before cancelling, so the catch block and the retry pause in DownloadPackage
    // both see the abort.
    FAborted = true;
    if (FRequest)
        FRequest->Abort();
    FWizard->SetFinishState(usAborted);
    FWizard->ShowFinishPage();
}

bool TOnlineUpdate::Aborted() const
{
    // This also counts as aborted when the wizard's finish state was set to usAborted elsewhere.
    return FAborted || (FWizard && FWizard->FinishState() == usAborted);
}

void TOnlineUpdate::ProxySettings()
{
    FProxySettings->SetLanguage(FLanguage);
    FProxySettings->ShowSettingsDialog();
}

void TOnlineUpdate::ShowError(const QString& Message)
{
    FWizard->SetErrorText(Message);
    FWizard->SetFinishState(usError);
    FWizard->ShowFinishPage();
}

QString TOnlineUpdate::ProtectedModuleFile()
{
    TEncryptDecryptString crypt;
    crypt.SetKey(FTransferKey);
    // The lines are joined with CRLF, turned into 8-bit and encrypted with the transfer key;
    // fromLatin1 then turns each byte into one character.
    return QString::fromLatin1(crypt.Encrypt(ToEightBit(FModuleFile.Lines.join(QStringLiteral("\r\n")))));
}

QString TOnlineUpdate::Placeholders(const QString& Text)
{
    return ReplacePlaceholders(Text, FLanguage, [this] { return ProtectedModuleFile(); });
}

QString TOnlineUpdate::GetText(const QString& Url)
{
    THttpRequest request = NewRequest();
    // FRequest is cleared on both paths before the request is destroyed, so Abort never reaches a
    // destroyed object.
    FRequest = &request;
    QByteArray body;
    try {
        body = request.Get(QUrl(Url), ReplySizeLimit);
    } catch (...) {
        FRequest = nullptr;
        throw;
    }
    FRequest = nullptr;
    // Whether the body is decoded as protected depends on the URL that was fetched.
    const QString text = ReplyText(body, AsksForProtection(Url), FTransferKey);
    CheckMaintenance(text);
    return text;
}

void TOnlineUpdate::Check()
{
    // The search makes three requests in order: the server's index gives the check URL, the check
    // reply gives the submit URL, the limit and the form fields, and the posted form returns the
    // description.
    FCookies->Clear();
    FWizard->SetTransferDisplay(false);
    FWizard->ShowSearchActivity(false);
    FWizard->SetSearchProgress(0);
    try {
        FWizard->SetSearchProgress(10);
        const QString checkUrl = Placeholders(CheckUrlOfIndex(SplitLines(GetText(FUpdateServer))));

        FWizard->SetSearchProgress(25);
        const QStringList checkLines = SplitLines(GetText(checkUrl));

        FWizard->SetSearchProgress(50);
        const TCheckReply check = ParseCheckReply(checkLines);
        const QString submitUrl = Placeholders(check.SubmitUrl);
        FBandwidthLimit = check.BandwidthLimit;

        FWizard->SetSearchProgress(90);
        QHttpMultiPart form(QHttpMultiPart::FormDataType);
        // Each field becomes a text/plain part whose value has its placeholders replaced and is
        // sent in 8-bit form.
        for (const auto& [name, value] : check.Fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                QStringLiteral("form-data; name=\"%1\"").arg(name));
            part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain"));
            part.setBody(ToEightBit(Placeholders(value)));
            form.append(part);
        }

        FWizard->SetSearchProgress(100);
        FWizard->ShowSearchActivity(true);
        FWizard->SetTransferDisplay(true);

        THttpRequest request = NewRequest();
        FRequest = &request;
        QByteArray body;
        try {
            body = request.Post(QUrl(submitUrl), form, ReplySizeLimit);
        } catch (...) {
            FRequest = nullptr;
            throw;
        }
        FRequest = nullptr;
        // Here protection is decided from the field lines of the check reply rather than from a
        // URL.
        const QString reply = ReplyText(body, AsksForProtection(check.FieldLines.join(QStringLiteral("\r\n"))),
            FTransferKey);

        FDescription = SplitLines(reply);
        CheckMaintenance(reply);
        FWizard->ShowSearchActivity(false);
        if (FDescription.isEmpty() || !FDescription.first().toUpper().startsWith(QLatin1String("HTTP://")))
            throw EUpdateError("Received update informations not valid!");
        // takeFirst removes the URL, so FDescription keeps only the description that Finish later
        // writes out.
        FPackageUrl = Placeholders(FDescription.takeFirst());
        ReadDescription(FDescription);
    } catch (const EConnectionClosed& error) {
        ShowError(Message(error));
    } catch (const EHttpProtocolError& error) {
        const QString body = FromEightBit(error.Body());
        // An HTML error page is left out of the message; any other body is added after a line
        // break.
        ShowError(body.contains(QLatin1String("<html")) ? Message(error)
                                                        : Message(error) + QStringLiteral("\r\n") + body);
    } catch (const std::exception& error) {
        ShowError(Message(error));
    }
}

void TOnlineUpdate::ReadDescription(const QStringList& Description)
{
    FWizard->BeginModules();
    FWizard->ClearModules();
    FModules.clear();
    try {
        FModules = ParseUpdateDescription(Description);
    } catch (...) {
        // EndModules runs on the error path too, so the wizard's list update is always closed.
        FWizard->EndModules();
        throw;
    }
    for (const TModule& module : FModules) {
        const TInstalledModule installed = FindInstalled(FModuleFile.Installed, module.IdText);
        FWizard->AddModule(module.ID, module.Caption, module.State, installed.State, module.Version,
            installed.Version);
        for (const QString& change : module.Changes)
            FWizard->AddChange(module.ID, change);
        if (module.Updated)
            FUpdateAvailable = true;
        FWizard->MarkModule(module.ID, module.Updated);
    }
    FWizard->EndModules();
    // When no module is marked as updated, the wizard goes straight to the finish page.
    if (!FUpdateAvailable) {
        FWizard->SetFinishState(usNoUpdates);
        FWizard->ShowFinishPage();
    }
}

bool TOnlineUpdate::ProgramFolderWritable() const
{
    // Asking the file system is the only reliable test (ACLs, read-only mounts).
    QTemporaryFile probe(QDir(FApplicationRootPath).filePath(QStringLiteral("onlineupdate-XXXXXX.tmp")));
    // The XXXXXX part becomes a unique name, and the probe file is deleted when it goes out of
    // scope.
    return probe.open();
}

void TOnlineUpdate::DownloadAndUnpack()
{
    FWizard->LockButtons();
    // Success is assumed up front; ShowError or Abort change the state, and the loop below checks
    // it.
    FWizard->SetFinishState(usSuccess);
    if (!ProgramFolderWritable()) {
        ShowError(FormatText(NamedString("TfrmOnlineUpdate", "sInstalledBySystem", LanguageNumber()),
            {FProductTitle}));
    } else {
        // A package that ends early is what a dropped transfer leaves: download it again.
        for (int pass = 1; pass <= DownloadPasses; ++pass) {
            if (!DownloadPackage() || FWizard->FinishState() != usSuccess)
                break;
            try {
                TUnpackRequest unpack;
                unpack.PackagePath = FPackagePath;
                unpack.ApplicationRootPath = FApplicationRootPath;
                unpack.FileToStart = FFileToStart;
                unpack.Language = FLanguage;
                unpack.WriteParamFile = FWriteParamFile;
                unpack.OnProgress = [this](int Percent) { FWizard->SetDecompressionProgress(Percent); };
                UnpackAndPrepareUpdate(unpack);
                break;
            } catch (const ETruncatedArchive& error) {
                // Example: if the archive is truncated on passes 1 and 2 but unpacks on pass 3, no
                // error is shown.
                if (pass == DownloadPasses)
                    ShowError(Message(error));
            } catch (const std::exception& error) {
                ShowError(Message(error));
                break;
            }
        }
    }
    FWizard->UnlockButtons();
    // The wizard moves to the next page only after a successful unpack.
    if (FWizard->FinishState() == usSuccess)
        FWizard->NextPage();
}

bool TOnlineUpdate::DownloadPackage()
{
    FWizard->SetTransferDisplay(true);
    QFile file(FPackagePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ShowError(file.errorString());
        return false;
    }
    for (int attempt = 1;; ++attempt) {
        // A failed attempt can leave partial bytes behind, so the file is emptied before each new
        // try.
        file.seek(0);
        file.resize(0);
        try {
            THttpRequest request = NewRequest();
            FRequest = &request;
            try {
                request.Download(QUrl(FPackageUrl), file);
            } catch (...) {
                FRequest = nullptr;
                throw;
            }
            FRequest = nullptr;
            // A flush error counts as a failed attempt and is retried like a transfer error.
            if (!file.flush())
                throw EUpdateError(file.errorString().toStdString());
            return true;
        } catch (const std::exception& error) {
            // An aborted download is not tried again: the user has left.
            if (Aborted())
                return false;
            if (attempt == DownloadAttempts) {
                // The error was caught as std::exception, so the cast recovers the server's body
                // when there is one to show.
                const auto* status = dynamic_cast<const EHttpProtocolError*>(&error);
                ShowError(status ? Message(error) + QStringLiteral("\r\n") + FromEightBit(status->Body())
                                 : Message(error));
                return false;
            }
        }
        for (int pause = 0; pause < RetryPauses && !Aborted(); ++pause) {
            Pause(RetryPauseMs);
            // Sending 0 to the display during the pause shows that no bytes are moving.
            FWizard->TransferProgress(0);
        }
        if (Aborted())
            return false;
    }
}

void TOnlineUpdate::Finish()
{
    FWizard->close();
    // The window closes on every path, but the files are only written after success.
    if (FWizard->FinishState() != usSuccess)
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an
    // interrupted write leaves no partial ".new" file. A failed commit is only logged.
    QSaveFile file(QDir(FApplicationRootPath).filePath(QString::fromLatin1(ModuleFileName) + QStringLiteral(".new")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(ToEightBit(FDescription.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        if (!file.commit())
            qWarning("Could not write %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
    }
    if (FUpdateAvailable) {
        // The callback runs before the main form closes and the updater starts.
        if (FOnCloseApplication)
            FOnCloseApplication();
        TfrmOnlineUpdate::CloseMainForm();
        StartUpdater(FApplicationRootPath);
    }
}
