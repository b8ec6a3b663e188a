// ooxml/values/theme_font.cpp: finds a font in the theme of a package.
#include "ooxml/values/theme_font.h"

#include "ooxml/package/package.h"

namespace zo {

std::optional<CXString> ResoutPoliceTheme(EPoliceTheme police, const CElementOOXML& element) {
    const CPaquetDocx* paquet = element.pclGetPaquet();
    const CPartieOOXML* theme = paquet ? paquet->pclGetPartie(ETypeElement::PartieTheme) : nullptr;
    const auto* schema = theme ? theme->pclEn<ISchemaPolices>() : nullptr;
    return schema ? schema->GetPoliceTheme(police) : std::nullopt;
}

}  // namespace zo
