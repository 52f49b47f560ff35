// The registry's fetching of study files from the data subscription: a folder of
// study files, the maker's online service or the association's.
#include "clsCompanies.h"

#include "CompanyDialogs.h"
#include "SubscriptionRequests.h"
#include "TickerListWindow.h"

#include "frame/DataSubscription.h"
#include "frame/InternetService.h"
#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "frame/Settings.h"
#include "frame/SubscriptionLogins.h"
#include "frame/TextProcedures.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/clsFile.h"
#include "library/CompanyLocator.h"

namespace {

// The numbers are those held in the subscription setting, so renumbering would change the meaning
// of stored settings.
enum SubscriptionKind { NoSubscription = 0, StudyFileFolder = 1, MakerService = 2, AmbrelService = 3 };

// Returned by the two update methods in place of file text, so a caller can tell a stopped update
// from an empty result.
const QString Cancel = QStringLiteral("CANCEL");
const QString CRLFTab = QStringLiteral("\r\n\t");

// Read afresh at each decision; a kind that is not a number is unusable.
int subscriptionKind()
{
    bool numeric = false;
    const int kind = GetSubscriptionType().toInt(&numeric);
    // Without the check, toInt would turn unreadable text into 0, which means no subscription and
    // would open the setup window. As -1 it falls to the default branches instead.
    return numeric ? kind : -1;
}

QString subscribedFolderSetting()
{
    return GetIniSetting(QStringLiteral("Setup"), QStringLiteral("Ambrel Files"));
}

QString studyFileName(const QString& ticker)
{
    return TickerToFileName(ticker) + QStringLiteral(".trs");
}

// The busy indicator for the length of one request or import, however it ends.
class Busy {
public:
    Busy() { SetBusy(QStringLiteral("On")); }
    ~Busy() { SetBusy(QStringLiteral("Off")); }
    // A copy would switch the indicator off when it was destroyed, while the first object was
    // still at work.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

// Fills in net and tells the user when there is no connection, so callers just return. The pointer
// may be null after a false result.
bool online(InternetService*& net)
{
    net = internetService();
    if (net && net->isOnLine())
        return true;
    ShowNoInternetConnection();
    return false;
}

QString notInFolderText()
{
    return QStringLiteral("Sorry, that company wasn't located in your subscribed data location.  ") +
           QStringLiteral("The causes for the problem include: ") + CRLFTab +
           QStringLiteral("1 - your data provider doesn't follow the company you selected.") + CRLFTab +
           QStringLiteral("2 - the ticker your entered was invalid - ( the company may have changed tickers ) ") +
           CRLFTab + QStringLiteral("3 - you may be searching for data files in the wrong place. ( check preferences)");
}

QString notAtWebSiteText()
{
    return QStringLiteral("Sorry, that company wasn't located at this Web Site.  ") +
           QStringLiteral("The causes for the problem include: ") + CRLFTab +
           QStringLiteral("1 - the Web site doesn't follow the company you selected.") + CRLFTab +
           QStringLiteral("2 - the ticker your entered was invalid - ( the company may have changed tickers ) ") +
           CRLFTab + QStringLiteral("3 - you may not have access to this site at the current time");
}

const QString FirstCVLoginText =
    QStringLiteral("\r\n\r\nPlease enter your E-mail Address and Harrowgate password and click 'Ok'.  Otherwise "
                   "click 'Cancel' to exit this function.");
const QString RejectedCVLoginText = QStringLiteral(
    "The user information entered does not appear to have purchased a data subscription or the subscription has "
    "expired.  Check the username and password to insure they are correct and click 'Ok'.  Otherwise click "
    "'Cancel' to exit this function.");

// A refused key has nothing to do with the user's login, so callers stop after this message
// instead of asking for the login again.
void showBadKey()
{
    ShowMessage(QStringLiteral("The Ambrel data service refused this program's access key."), MessageButtons::OK,
                MessageIcon::Exclamation);
}

// The login as it is sent: no stored user name sends an empty one.
QString sentUser(const SubscriptionLogin& login)
{
    return login.user == IniEmpty ? QString() : login.user;
}

// The login is read again for each request. A retry after PromptAmbrelLogin therefore sends what
// the user has just entered.
QString askAmbrel(InternetService& net, const QString& ticker)
{
    const SubscriptionLogin login = AmbrelUserInformation();
    return net.getStringFromURL(
        AmbrelFileURL(net.AmbrelServiceAddress(), sentUser(login), login.password, AmbrelAccessKey(), ticker),
        MaxServiceAnswerBytes);
}

} // namespace

// Sends the request to the folder or to one of the services. The services' text is imported here
// and an empty string returned; a path comes back for a file found in the folder with QNT set. An
// empty result therefore does not mean failure.
QString clsCompanies::FindAndImportSubscribedDatafile(const QString& ticker, bool QNT)
{
    for (;;) {
        switch (subscriptionKind()) {
        case StudyFileFolder:
            return findInSubscribedFolder(ticker, QNT);
        case MakerService:
            openSubscribedText(findCVTRS(ticker), QNT);
            return QString();
        case AmbrelService:
            openSubscribedText(findAmbrelTRS(ticker), QNT);
            return QString();
        case NoSubscription:
            // The kind is read again after the setup window. If there is still no subscription the
            // method gives up; otherwise the break leaves the switch and the loop starts over with
            // the new kind.
            ShowDataSubscriptionSetup();
            if (subscriptionKind() == NoSubscription)
                return QString();
            break;
        default:
            return QString();
        }
    }
}

// Looks for a given ticker once and without a message, while an empty ticker leads to the dialog,
// which repeats until a file is found or the user cancels. With QNT set the path goes back to the
// caller unopened.
QString clsCompanies::findInSubscribedFolder(const QString& ticker, bool QNT)
{
    if (!FolderExists(AmbrelFilesFolder) && !AskSubscribedDataFolder())
        return QString();
    const QString path =
        ticker.isEmpty() ? findSubscribedDatafile() : FindFileUnder(studyFileName(ticker), subscribedFolderSetting());
    if (path.isEmpty() || QNT)
        return path;
    ImportAndOpenCompanyData(path, QStringLiteral("TRS"));
    return QString();
}

// Takes the text of a study and not a path, which is what "MEMORY" tells the importers; the folder
// branch passes a path with "TRS". Empty text means there is nothing to open, and it ends here
// quietly.
void clsCompanies::openSubscribedText(const QString& text, bool QNT)
{
    if (text.isEmpty())
        return;
    const Busy busy;
    if (QNT)
        ImportAndOpenQNTData(text, QStringLiteral("MEMORY"));
    else
        ImportAndOpenCompanyData(text, QStringLiteral("MEMORY"));
}

// Asks for tickers until one has a file under the subscribed folder. Cancelling either the folder
// question or the company dialog gives an empty path.
QString clsCompanies::findSubscribedDatafile()
{
    if (subscribedFolderSetting() == IniEmpty && !AskSubscribedDataFolder())
        return QString();
    for (;;) {
        QString ticker;
        if (!FindCompanyDialog(ticker))
            return QString();
        const QString path = FindFileUnder(studyFileName(ticker), subscribedFolderSetting());
        if (!path.isEmpty())
            return path;
        ShowMessage(notInFolderText());
    }
}

// Gets the text of a study in two requests: a lookup that answers with an address, then the file
// itself. If no text comes back while connected, the user may try another ticker.
QString clsCompanies::findCVTRS(const QString& ticker)
{
    const SubscriptionLogin login = CVUserInformation();
    // Local copies that the lookup may correct. They live outside the loop, so a login entered for
    // one ticker also serves the next.
    QString email = login.user;
    QString password = login.password;
    QString wanted = ticker;
    for (;;) {
        if (wanted.isEmpty() && !FindCompanyDialog(wanted))
            return QString();
        std::optional<QString> answer;
        {
            // The inner block ends the busy indicator before a message or the company dialog
            // appears.
            const Busy busy;
            answer = ValidateInformationAndRetrieveURL(email, password, wanted);
        }
        // No value means the user cancelled the login, which ends the search. An empty answer is a
        // different case and goes on to the checks below.
        if (!answer)
            return QString();
        const QString text = fetchCVStudyFile(*answer);
        if (!text.isEmpty())
            return text;
        // With the connection gone, a message about an unknown company would be misleading, so the
        // search ends without it.
        InternetService* net = internetService();
        if (!net || !net->activeConnection())
            return QString();
        ShowMessage(notAtWebSiteText());
        // The emptied ticker is what makes the next round open the company dialog; otherwise the
        // same lookup would be repeated.
        wanted.clear();
    }
}

// Downloads the file if the lookup answer is an address and AcceptedFileAddress lets it through. A
// refused address, an absent service and an empty download look alike to the caller.
QString clsCompanies::fetchCVStudyFile(const QString& lookupAnswer)
{
    if (ReadCVLookupAnswer(lookupAnswer) != CVLookupAnswer::FileAddress)
        return QString();
    const std::optional<QUrl> address = AcceptedFileAddress(lookupAnswer);
    InternetService* net = internetService();
    if (!address || !net)
        return QString();
    return net->getStringFromURL(address->toString(QUrl::FullyEncoded), MaxServiceAnswerBytes);
}

// Has three outcomes: no value when the user cancels a login, an empty string when offline, and
// otherwise the service's answer. The login is passed by reference and comes back as last entered.
std::optional<QString> clsCompanies::ValidateInformationAndRetrieveURL(QString& email, QString& password,
                                                                       const QString& ticker)
{
    InternetService* net = nullptr;
    if (!online(net))
        return QString();
    bool entered = false;
    // With no stored login the fields are emptied first, so the marker text does not appear in the
    // prompt or go out in a request.
    if (email == IniEmpty) {
        email.clear();
        password.clear();
        if (!PromptUserToLogin(FirstCVLoginText, email, password))
            return std::nullopt;
        entered = true;
    }
    QString answer;
    // Repeats the lookup with a new login until the service stops rejecting it or the user
    // cancels.
    for (;;) {
        answer = net->getStringFromURL(CVLookupURL(net->DataServiceAddress(), email, password, ticker),
                                       MaxServiceAnswerBytes);
        if (ReadCVLookupAnswer(answer) != CVLookupAnswer::RejectedLogin)
            break;
        if (!PromptUserToLogin(RejectedCVLoginText, email, password))
            return std::nullopt;
        entered = true;
    }
    // Saved once the service no longer rejects it, so a cancelled attempt leaves the stored login
    // as it was. A login that was not retyped is not written again.
    if (entered)
        SetCVUserInformation(email, password);
    return answer;
}

// Gets a study in one request, since the answer is the file itself or a reason for refusing it.
// The inner loop deals with the login and the outer one with the choice of ticker.
QString clsCompanies::findAmbrelTRS(const QString& ticker)
{
    QString wanted = ticker;
    for (;;) {
        if (wanted.isEmpty() && !FindCompanyDialog(wanted))
            return QString();
        QString answer;
        AmbrelAnswer kind = AmbrelAnswer::NoAnswer;
        {
            const Busy busy;
            InternetService* net = nullptr;
            if (!online(net))
                return QString();
            for (;;) {
                answer = askAmbrel(*net, wanted);
                kind = ReadAmbrelAnswer(answer, false);
                // A rejected e-mail or password is the one case repeated here; other answers are
                // left to the switch, after the busy indicator has ended.
                if (kind != AmbrelAnswer::UnknownEmail && kind != AmbrelAnswer::WrongPassword)
                    break;
                if (!PromptAmbrelLogin(kind == AmbrelAnswer::UnknownEmail ? QStringLiteral("Email")
                                                                          : QStringLiteral("password")))
                    return QString();
            }
        }
        switch (kind) {
        case AmbrelAnswer::StudyFile:
            return answer;
        case AmbrelAnswer::BadKey:
            showBadKey();
            return QString();
        case AmbrelAnswer::TickerNotFound:
            ShowMessage(QStringLiteral("This ticker: '") + wanted +
                        QStringLiteral("' was not found in the Ambrel Datafiles"));
            // Emptied so that the next round asks for another company instead of requesting this
            // one again.
            wanted.clear();
            break;
        default:
            return QString();
        }
    }
}

// Asks for the login again and names the part that was refused. It is stored before the service
// has confirmed it, because askAmbrel takes the login from the settings. Cancelling stores
// nothing.
bool clsCompanies::PromptAmbrelLogin(const QString& rejected)
{
    const SubscriptionLogin login = AmbrelUserInformation();
    QString user = sentUser(login);
    QString password = login.password;
    const QString info = QStringLiteral("Your Ambrel ") + rejected +
                         QStringLiteral(" is invalid.  Please check your login information to insure they are "
                                        "correct and click 'Ok'.  Otherwise click 'Cancel' to exit this function.");
    if (!PromptUserToLogin(info, user, password))
        return false;
    SetAmbrelUserInformation(user, password);
    return true;
}

// Returns the text without importing it. The flag is true when no online service was asked, which
// includes a subscription to a folder, and false even if a service gave no text.
clsCompanies::SubscribedText clsCompanies::GetTRSContentsFromSubscribedDatafile(const QString& ticker)
{
    for (;;) {
        switch (subscriptionKind()) {
        case MakerService:
            return {findCVTRS(ticker), false};
        case AmbrelService:
            return {findAmbrelTRS(ticker), false};
        case NoSubscription:
            ShowDataSubscriptionSetup();
            if (subscriptionKind() == NoSubscription)
                return {QString(), true};
            break;
        default:
            return {QString(), true};
        }
    }
}

// Updates one study without asking for another company. The ticker is rewritten from its file-name
// form, and the caller sees that change. A cancelled login returns the cancel marker, and a failed
// download an empty string.
QString clsCompanies::UpdateWithCVTRS(QString& ticker)
{
    const SubscriptionLogin login = CVUserInformation();
    QString email = login.user;
    QString password = login.password;
    ticker = TickerFromFileName(ticker);
    const std::optional<QString> answer = ValidateInformationAndRetrieveURL(email, password, ticker);
    if (!answer)
        return Cancel;
    return fetchCVStudyFile(*answer);
}

// Repeats the request until the login is accepted or the user cancels. A missing connection, a
// refused key and a cancelled login give the cancel marker; an unknown ticker gives an empty
// string and no message.
QString clsCompanies::UpdateWithAmbrelTRS(QString& ticker)
{
    InternetService* net = nullptr;
    if (!online(net))
        return Cancel;
    ticker = TickerFromFileName(ticker);
    for (;;) {
        const QString answer = askAmbrel(*net, ticker);
        switch (ReadAmbrelAnswer(answer, true)) {
        case AmbrelAnswer::StudyFile:
            return answer;
        case AmbrelAnswer::BadKey:
            showBadKey();
            return Cancel;
        case AmbrelAnswer::UnknownEmail:
            if (!PromptAmbrelLogin(QStringLiteral("Email")))
                return Cancel;
            break;
        case AmbrelAnswer::WrongPassword:
            if (!PromptAmbrelLogin(QStringLiteral("password")))
                return Cancel;
            break;
        default:
            return QString();
        }
    }
}

// Chooses the import by what it is given: the ticker list window without parameters, the usual
// search for one file, and a shared portfolio for several.
void clsCompanies::ImportAmbrel(const std::shared_ptr<clsCollector>& parms)
{
    if (!EnsureDataSubscription())
        return;
    if (!parms) {
        ShowTickerListWindow();
        return;
    }
    // The cast gives null when the entry is not a file list, and that is treated like an empty
    // list.
    const auto files = std::dynamic_pointer_cast<clsFileList>(parms->item(QStringLiteral("Files")).object());
    if (!files || files->size() == 0)
        return;
    if (files->size() == 1) {
        // The file name is handed over as the ticker, and the returned path is not used here.
        FindAndImportSubscribedDatafile(files->items().front().Filename);
        return;
    }
    importIntoChosenPortfolio(*files, QStringLiteral("TRS"), QString());
}
