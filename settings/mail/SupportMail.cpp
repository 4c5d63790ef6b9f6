#include "settings/mail/SupportMail.h"

#include "state/LocalizedString.h"

std::string SupportMail::address() {
    return localizedString("support_email", "SupportView");
}

std::string SupportMail::subject(const char* kindKey) {
    return localizedString("support_email_subject", "SupportView") + " v." + BundleText::appVersionText() +
           " - " + localizedString(kindKey, "SupportView");
}
