// document/spelling/language_ids.cpp: asks the Unicode component, or else the table of the platform's languages.
#include "document/spelling/language_ids.h"

#include <algorithm>
#include <new>
#include <optional>

#include "abi/host_unicode.h"
#include "module/components.h"
#include "platform/code_pages.h"
#include "runtime/errors/error.h"
#include "runtime/text/languages.h"

namespace zo {
namespace {

struct STLanguePlateforme {
    std::u16string_view etiquette;
    uint32_t numero;
};

constexpr STLanguePlateforme kLangues[] = {
    {u"fr-FR", 1},  {u"en-GB", 2},  {u"de-DE", 3},  {u"en-US", 4},  {u"en-AU", 5},  {u"fr-CA", 6},  {u"da-DK", 7},
    {u"es-ES", 8},  {u"fi-FI", 9},  {u"is-IS", 10}, {u"it-IT", 11}, {u"nl-NL", 12}, {u"no-NO", 13}, {u"pt-PT", 14},
    {u"pt-BR", 15}, {u"ru-RU", 16}, {u"sv-SE", 17}, {u"cs-CZ", 18}, {u"ar-SA", 31}, {u"bs-BA", 32}, {u"bg-BG", 33},
    {u"zh-TW", 34}, {u"zh-CN", 35}, {u"ko-KR", 36}, {u"hr-HR", 37}, {u"et-EE", 38}, {u"el-GR", 39}, {u"he-IL", 40},
    {u"hu-HU", 41}, {u"en-IE", 42}, {u"ja-JP", 43}, {u"lv-LV", 44}, {u"lt-LT", 45}, {u"pl-PL", 46}, {u"ro-RO", 47},
    {u"sr-CS", 48}, {u"sk-SK", 49}, {u"sl-SI", 50}, {u"th-TH", 51}, {u"tr-TR", 52}, {u"vi-VN", 53}, {u"af_ZA", 54},
    {u"bn_IN", 55}, {u"be_BY", 56}, {u"ca_ES", 57}, {u"id_ID", 58}, {u"mk_MK", 59}, {u"pa_IN", 60}, {u"ar_SD", 61},
    {u"hi-IN", 65},
};

struct STEtiquetteLangue {
    explicit STEtiquetteLangue(std::u16string_view etiquette) {
        const std::vector<std::u16string_view> parties = DecoupeSurTiret(etiquette);
        langue = sVersUTF8(parties[0]);
        if (parties.size() > 1) region = sVersUTF8(parties[1]);
        if (parties.size() > 2) reste = sVersUTF8(std::u16string_view(parties[2].begin(), etiquette.end()));
    }

    std::string langue, region, reste;
};

/// The host answers none only when memory runs out: that is thrown, never taken for a language that does not exist.
uint32_t nIdConnu(std::optional<uint32_t> id) {
    if (!id) throw std::bad_alloc();
    return *id;
}

}  // namespace

std::vector<std::u16string_view> DecoupeSurTiret(std::u16string_view etiquette) {
    std::vector<std::u16string_view> parties;
    for (size_t tiret; (tiret = etiquette.find(u'-')) != etiquette.npos; etiquette.remove_prefix(tiret + 1))
        parties.push_back(etiquette.substr(0, tiret));
    parties.push_back(etiquette);
    return parties;
}

uint32_t nIdLangueDe(std::u16string_view etiquette, IGestionnaireUnicode* unicode) {
    const STEtiquetteLangue parties(etiquette);
    if (parties.langue.empty()) return 0;
    if (unicode) return nIdConnu(unicode->nGetIdLangue(parties.langue, parties.region, {}));
    const auto* connue = std::ranges::find(kLangues, etiquette, &STLanguePlateforme::etiquette);
    return connue == std::end(kLangues) ? 0 : nLangueVersLCID(connue->numero);
}

bool bVerifieCodeLangue(std::u16string_view etiquette, CXError* erreur) {
    const Ref<IGestionnaireUnicode> unicode = piComposant<IGestionnaireUnicode>(erreur);
    if (!unicode) return false;
    // The host takes an empty part for a missing one, and would know "fr--FR" or "fr-" as French, which the text
    // would then carry as it was spelt: no other reader knows such a tag.
    const std::vector<std::u16string_view> morceaux = DecoupeSurTiret(etiquette);
    const STEtiquetteLangue parties(etiquette);
    if (std::ranges::none_of(morceaux, &std::u16string_view::empty) &&
        nIdConnu(unicode->nGetIdLangue(parties.langue, parties.region, parties.reste)) != 0)
        return true;
    if (erreur) erreur->SetErreur(EErreur::LangueInconnue);
    return false;
}

}  // namespace zo
