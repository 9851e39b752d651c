// The parameters page: access code, SIM and SMS centre, remote access, APN connections,
// cipher key and partitions.
#include "QX417PageBuilder.h"
#include "QX417Pages.h"

namespace {

// clang-format off
constexpr TControlSpec ParamsControls[] = {
    {"Kod dostępu i karta SIM", 0, 0, TCtl::Section},
    {"edKodDostepu", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Kod dostępu"},
    {"bbChangeKodDostepu", 0, 0, TCtl::Button, TItems::None, 0, 0, false, "Zmień i prześlij"},
    {"edPIN", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "PIN karty SIM"},
    {"edSMSCenter", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Centrum SMS"},
    {"Button1", 0, 0, TCtl::Button},
    {"Button2", 0, 0, TCtl::Button},
    {"Button3", 0, 0, TCtl::Button},
    {"cbRoaming", 0, 0, TCtl::Check, TItems::None, 0, 0, false, "Akceptuj roaming"},
    {"Dostęp zdalny", 0, 0, TCtl::Section},
    {"rbAccessCln", 0, 0, TCtl::Radio, TItems::AccessCln, 0, 0, false,
     "Połączenie inicjowane przez nadajnik (APN publiczny)"},
    {"rbAccessSrv", 0, 0, TCtl::Radio, TItems::AccessSrv, 0, 0, false,
     "Połączenie inicjowane przez Tolverna (APN prywatny)"},
    {"edUser1Port", 0, 0, TCtl::Spin, TItems::None, 1024, 65535, false, "Port"},
    {"edUser1IP", 0, 0, TCtl::IP, TItems::None, 0, 0, false, "Adres 1"},
    {"edUser2IP", 0, 0, TCtl::IP, TItems::None, 0, 0, false, "Adres 2"},
    {"bbDownloading", 0, 0, TCtl::Button, TItems::None, 0, 0, false, "Telefony"},
    {"edSBNumDownloading", 0, 0, TCtl::ReadOnly},
    {"Połączenie GPRS", 0, 0, TCtl::Section},
    {"edNazwaAPN", 1, 2, TCtl::Edit, TItems::None, 0, 0, false, "Nazwa APN"},
    {"edUzytkownikAPN", 1, 2, TCtl::Edit, TItems::None, 0, 0, false, "Użytkownik"},
    {"edHasloAPN", 1, 2, TCtl::Edit, TItems::None, 0, 0, false, "Hasło"},
    {"cmAPNProto", 1, 2, TCtl::Combo, TItems::APNProto, 0, 0, false, "Rodzaj APN"},
    {"edRemoteIP", 1, 2, TCtl::IP, TItems::None, 0, 0, false, "Adres IP"},
    {"edRemotePort", 1, 2, TCtl::Spin, TItems::None, 0, 65535, false, "Port"},
    {"cbUseCipher", 1, 2, TCtl::Check, TItems::None, 0, 0, false, "Szyfruj dane"},
    {"cbUzyjAPN2", 0, 0, TCtl::Check, TItems::None, 0, 0, false,
     "Przy braku połączenia z APN podstawowym przejść na rezerwowy"},
    {"edLocalPort", 0, 0, TCtl::Spin, TItems::None, 0, 65535, false, "Port lokalny"},
    {"edCipherKey", 0, 0, TCtl::Edit, TItems::None, 0, 0, false, "Klucz szyfrowania"},
    {"Strefy", 0, 0, TCtl::Section},
    {"vLiczbaStref", 0, 0, TCtl::Radio, TItems::PartitionCount, 0, 0, false, "Liczba stref"},
    {"edKonto", 1, 2, TCtl::Edit, TItems::None, 0, 0, false, "Nr konta strefy"},
    {"edNazwaPartycji", 1, 2, TCtl::Edit, TItems::None, 0, 0, false, "Opis"},
};
// clang-format on

} // namespace

void BuildParamsPage(QWidget* Page) {
    BuildPage(Page, ParamsControls);
}
