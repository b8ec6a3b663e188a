// document/fields/field_results.cpp: dates, properties, the file's name and page numbers.
#include "document/fields/field_results.h"

#include "document/document.h"
#include "document/layout/flow/layout_fields.h"
#include "document/services.h"
#include "document/stories/element_span.h"
#include "document/stories/text_holder.h"
#include "document/visitors/bookmarks.h"
#include "module/thread_flags.h"
#include "ooxml/package/package.h"
#include "ooxml/package/properties.h"
#include "platform/unicode.h"
#include "runtime/errors/messages.h"
#include "runtime/files/path.h"
#include "runtime/text/number_text.h"
#include "runtime/time/date_time.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

using enum EProprieteDocument;

struct CVisiteurPositionSignet final : IVisiteurDocument {
    std::unordered_map<std::u16string, Poignee<ISignetTexte>> signets;

    EVisite nImage(IObjetDessin&) override { return EVisite::Continue; }
    EVisite nDebutSignet(ISignetTexte& signet) override {
        signets.try_emplace(sCleDeSignet(signet.GetNom()), &signet);
        return EVisite::Continue;
    }
};

std::u16string_view Argument(const STParametresChamp& parametres, std::u16string_view commutateur = {}) {
    const std::u16string_view* argument = parametres.autres.pclCherche(commutateur);
    return argument ? *argument : u"";
}

/// The character code of a SYMBOL field: decimal, or hexadecimal after "0x", the form that files write for the
/// characters of a symbol font ("SYMBOL 0xF041 \f Wingdings"). Past the last plane, it answers one beyond it.
int64_t nCodeSymbole(std::u16string_view texte) {
    if (texte.size() < 2 || texte[0] != u'0' || (texte[1] != u'x' && texte[1] != u'X')) return nTexteVersEntier(texte);
    int64_t code = 0;
    for (const char16_t c : texte.substr(2)) {
        if (nValeurHexa(c) < 0) break;
        code = std::min<int64_t>(code * 16 + nValeurHexa(c), int64_t{kPointCodeMax} + 1);
    }
    return code;
}

CValeurVM Propriete(const STCalculChamp& calcul, EProprieteDocument propriete) {
    return calcul.contexte.document.pclGetPaquet()->GetPropriete(propriete);
}

template <bool bDate>
ResultatChamp DeMaintenant(STCalculChamp& calcul) {
    return calcul.format.bAppliqueImageDate(STDateHeure::Maintenant(), bDate, !bDate);
}

/// Without such a date in the document, the field keeps the result that it shows: the empty date is no day to show.
/// A moment is shown in local time; a day given with no time of day is that day in every zone, and is shown as it is.
template <EProprieteDocument propriete>
ResultatChamp DeLaDate(STCalculChamp& calcul) {
    const CValeurVM valeur = Propriete(calcul, propriete);
    auto moment = valeur.Type() == ETypeVM::DateHeure ? valeur.EnDateHeure() : std::nullopt;
    if (!moment || !moment->bDateValide()) return std::nullopt;
    const CPaquetDocx& paquet = *calcul.contexte.document.pclGetPaquet();
    if (!bProprieteJourSansHeure(paquet, propriete) && !moment->bVersHeureLocale()) return std::nullopt;
    return calcul.format.bAppliqueImageDate(*moment, true, true);
}

/// The refresh that follows a load shows what the document holds in place of what its fields stored. Where it holds
/// nothing for a field (a property without text, no author, no file's name), the stored result is all that is left of
/// what the field showed, and a plain open and save would lose it: it stays, as it does for a date that the document
/// lacks. An update that is asked for empties it, or shows the text that stands in for the missing one.
bool bGardeResultatSansSource() {
    return CDrapeauxThread::bEstActif(EDrapeauThread::Chargement);
}

template <EProprieteDocument propriete>
ResultatChamp DuTexte(STCalculChamp& calcul) {
    const CXString texte = Propriete(calcul, propriete).sEnChaine();
    if (texte.empty() && bGardeResultatSansSource()) return std::nullopt;
    return calcul.format.bTexteVersMorceaux(texte);
}

ResultatChamp MetAJourChampAUTHOR(STCalculChamp& calcul) {
    CXString auteur = Propriete(calcul, Auteur).sEnChaine();
    if (auteur.empty()) auteur = Propriete(calcul, DernierAuteur).sEnChaine();
    if (auteur.empty() && bGardeResultatSansSource()) return std::nullopt;
    return calcul.format.bTexteVersMorceaux(auteur.empty() ? sFormateMessage(EMessage::ChampSansAuteur) : auteur.Vue());
}

ResultatChamp MetAJourChampFILENAME(STCalculChamp& calcul) {
    const CChemin chemin(calcul.contexte.document.pclGetPaquet()->GetNomFichier());
    const std::u16string_view nom = calcul.parametres.autres.bContient(u"p") ? chemin : chemin.pszGetNomFichier();
    if (nom.empty() && bGardeResultatSansSource()) return std::nullopt;
    return calcul.format.bTexteVersMorceaux(nom.empty() ? sFormateMessage(EMessage::ChampSansNomFichier) : nom);
}

ResultatChamp DeLaPage(STCalculChamp& calcul, IDocument& histoire, std::optional<uint32_t> position) {
    STPageDocument page;
    if (!position || !histoire.bGetPageDePosition(*position, page) || page.numero < 0) return std::nullopt;
    return calcul.format.bValeurVersTexte(page.numero);
}

ResultatChamp MetAJourChampPAGE(STCalculChamp& calcul) {
    return DeLaPage(calcul, calcul.histoire, calcul.position);
}

ResultatChamp MetAJourChampPAGEREF(STCalculChamp& calcul) {
    CContexteChamps& contexte = calcul.contexte;
    return DeLaPage(calcul, contexte.document, contexte.PositionDuSignet(Argument(calcul.parametres)));
}

ResultatChamp MetAJourChampNUMPAGES(STCalculChamp& calcul) {
    // Not the host's count, which takes a shortage for no page: the field would keep the count it showed, and the
    // layout, whose update had passed for done, would not try it again.
    const uint32_t nombre = nNombrePagesDe(calcul.histoire);
    return nombre > 0 ? calcul.format.bValeurVersTexte(nombre) : std::nullopt;
}

constexpr STDefinitionChamp kTableChamps[] = {
    {u"AUTHOR", kChampAutre, MetAJourChampAUTHOR},
    {u"COMMENTS", kChampAutre, DuTexte<Description>},
    {u"CREATEDATE", kChampAutre, DeLaDate<Creation>},
    {u"DATE", kChampAutre, DeMaintenant<true>},
    {u"FILENAME", kChampNomFichier, MetAJourChampFILENAME},
    {u"KEYWORDS", kChampAutre, DuTexte<MotsCles>},
    {u"NUMPAGES", kChampNombrePages, MetAJourChampNUMPAGES},
    {u"PAGE", kChampPage, MetAJourChampPAGE},
    {u"PAGEREF", kChampRenvoiPage, MetAJourChampPAGEREF},
    {u"SAVEDATE", kChampAutre, DeLaDate<Modification>},
    {u"SUBJECT", kChampAutre, DuTexte<Sujet>},
    {u"TIME", kChampAutre, DeMaintenant<false>},
    {u"TITLE", kChampAutre, DuTexte<Titre>},
    {u"TOC", kChampTableDesMatieres, nullptr},
};

class CChampsMiseEnPage final : public IChampsMiseEnPage {
    struct CMemoireLangues final : CMemoire {
        CServicesLangues langues;
    };

    STInstructionLue LitInstruction(std::u16string_view instruction) override {
        STParametresChamp parametres;
        if (const auto* definition = AnalyseInstructionChamp(instruction, parametres)) return {definition->classe};
        if (LitMotInstruction(instruction) != u"SYMBOL" || !bLitParametresChamp(instruction, parametres))
            return {kChampAutre};
        // A code that is no character, a surrogate, one past the last plane or the null character, shows nothing.
        const int64_t code = nCodeSymbole(Argument(parametres));
        if (code <= 0 || code > kPointCodeMax || bEstSubstitut(static_cast<char32_t>(code))) return {kChampAutre};
        std::u16string caractere;
        AjoutePointCode(caractere, static_cast<char32_t>(code));
        return {kChampAutre, STSymboleChamp{std::move(caractere), std::u16string(Argument(parametres, u"f"))}};
    }

    std::unique_ptr<CMemoire> CreeMemoire() override { return std::make_unique<CMemoireLangues>(); }

    std::optional<std::u16string> sResultatSurPage(std::u16string_view instruction, std::u16string_view langue,
                                                   STPageDuChamp page, CMemoire& memoire) override {
        STParametresChamp parametres;
        const auto* definition = AnalyseInstructionChamp(instruction, parametres);
        const uint32_t classe = definition ? definition->classe : 0;
        if (classe != kChampPage && (classe != kChampNombrePages || page.nombrePages == 0)) return std::nullopt;
        CServicesLangues& langues = static_cast<CMemoireLangues&>(memoire).langues;
        const ResultatChamp resultat = CFormatResultat(parametres, langue, langues)
                                           .bValeurVersTexte(classe == kChampPage ? page.numero : page.nombrePages);
        return resultat ? std::optional(sTexteDe(*resultat)) : std::nullopt;
    }
};

}  // namespace

std::optional<uint32_t> CContexteChamps::PositionDuSignet(std::u16string_view nom) {
    if (!m_signets) {
        CVisiteurPositionSignet visiteur;
        document.pclGetRacine().nAccepteVisiteur(visiteur);
        m_signets = std::move(visiteur.signets);
    }
    const auto trouve = m_signets->find(sCleDeSignet(nom));
    if (trouve == m_signets->end() || !trouve->second) return std::nullopt;
    return document.piGetRacineHistoire()->PositionDe(*trouve->second);
}

const STDefinitionChamp* AnalyseInstructionChamp(std::u16string_view instruction, STParametresChamp& parametres) {
    const auto* definition = std::ranges::find(kTableChamps, LitMotInstruction(instruction), &STDefinitionChamp::nom);
    return definition != std::end(kTableChamps) && bLitParametresChamp(instruction, parametres) ? definition : nullptr;
}

IChampsMiseEnPage& ChampsMiseEnPage() {
    static CChampsMiseEnPage champs;
    return champs;
}

}  // namespace zo
