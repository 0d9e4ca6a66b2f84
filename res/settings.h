// Tolvek's maker settings: the one place that holds the maker's name, the year,
// the web address and the e-mail address. Both tolvek.rc (the About box) and
// the C++ code (the link label at the foot of the main window) include it.
#ifndef TOLVEK_RES_SETTINGS_H
#define TOLVEK_RES_SETTINGS_H

#define TOLVEK_MAKER_NAME "Tolvek developers"
#define TOLVEK_MAKER_YEAR "2026"
#define TOLVEK_WEB_ADDRESS "https://tolvek.example/"
#define TOLVEK_EMAIL_ADDRESS "info@tolvek.example"

#ifndef RC_INVOKED
// The address that the link label shows and opens.
constexpr char kMakerWebAddress[] = TOLVEK_WEB_ADDRESS;
#endif

#endif  // TOLVEK_RES_SETTINGS_H
