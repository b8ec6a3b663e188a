// document/objects/operations/field_operations.cpp: tables of contents, with their styles and their bookmarks.
#include "document/objects/operations/field_operations.h"

#include <set>

#include "document/document.h"
#include "document/editing/element_removal.h"
#include "document/editing/link_properties.h"
#include "document/editing/rich_text.h"
#include "document/fields/open_instructions.h"
#include "document/fields/toc_styles.h"
#include "document/objects/contents_object.h"
#include "document/objects/text/field_search.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/all_stories.h"
#include "document/visitors/bookmarks.h"
#include "document/visitors/contents_references.h"
#include "module/components.h"
#include "module/xml_reading.h"
#include "ooxml/package/binary_parts.h"
#include "ooxml/package/package.h"
#include "ooxml/package/relationships.h"
#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/field.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

void MetAJour(IDocument& histoire, std::optional<STEtendue> etendue, uint32_t classes) {
    const STServicesDocument& services = ServicesDocument();
    if (etendue && services.metAJourChampsPlage) services.metAJourChampsPlage(histoire, classes, *etendue);
    if (!etendue && services.metAJourChamps) services.metAJourChamps(histoire, classes, true);
}

Insertion InsertionDuChamp(std::u16string instruction, NiveauxTOC niveaux) {
    return [=](CTexteRiche& cible, int32_t position, CXError& erreur) -> Ref<CPlageDocument> {
        const Ref<CPlageDocument> champ = cible.pclInsereElement(*Cree<CCodeChamp>(instruction), position);
        // Refused where the place takes no field, as inside the result of another.
        if (!champ) erreur.SetErreur(EErreur::OperationImpossible);
        if (!champ || champ->Etendue().bVide()) return champ;
        IDocument& histoire = *champ->piGetHistoire();
        const STEtendue vide = champ->Etendue();
        CListeStylesTOC().AjouteLesManquants(*histoire.pclGetDocument(), niveaux);
        MetAJour(histoire, vide, kChampTableDesMatieres);
        const std::optional<STChampSitue> table = TableDesMatieresDans(histoire, {vide.fin, vide.fin});
        return table ? pclCreePlageDocument(&histoire, table->etendue) : champ;
    };
}

/// The content control whose content a field starts in, or null.
CElementOOXML* pclControleAutourDe(CElementChamp& champ) {
    const IParagrapheDocument* paragraphe = champ.pclGetParagraphe();
    const CElementOOXML* contenu = paragraphe ? paragraphe->pclGetParent() : nullptr;
    return contenu && contenu->pclEn<CElementW_sdtContent>() ? contenu->pclGetParent() : nullptr;
}

/// The bookmarks made for the entries of the tables in a span. Without page numbers, only their links name them.
std::set<std::u16string> SignetsDesLiens(const IDocument& histoire, STEtendue etendue) {
    std::set<std::u16string> signets;
    while (etendue.debut <= etendue.fin) {
        const std::optional<STChampSitue> table = TableDesMatieresDans(histoire, etendue);
        if (!table) break;
        etendue.debut = table->etendue.fin + 1;
        // A simple field is not rebuilt.
        if (!table->debut->pclEnCaractereChamp()) continue;
        for (const STFormatSegment& segment : table->resultat) {
            const IHyperlienDocument* element = segment.element->pclEnHyperlien();
            const STDescriptionLien lien = element ? CopieProprietesLien(*element) : STDescriptionLien{};
            if (!lien.bExterne && lien.destination.Vue().starts_with(u"_Toc")) signets.emplace(lien.destination.Vue());
        }
    }
    return signets;
}

/// Those that the entries of a table name, given its first character and its span; without them, of all the tables.
std::set<std::u16string> SignetsDesEntrees(const IDocument& histoire, const ICaractereChamp* table,
                                           std::optional<STEtendue> etendue) {
    CCollecteurRenvoisTable renvois(table);
    histoire.pclGetRacine().nAccepteVisiteur(renvois);
    std::set<std::u16string> signets =
        SignetsDesLiens(histoire, etendue.value_or(STEtendue{0, histoire.pclGetRacine().nGetLongueur()}));
    signets.insert(renvois.Noms().begin(), renvois.Noms().end());
    return signets;
}

/// The names, as bookmarks compare them, that any link's anchor or any word of a field's instruction gives, in every
/// story: a link to a heading, or a reference to its page, that was made from an entry keeps the bookmark of that
/// entry, in a header or a text box as in the body.
class CCollecteurNomsCites final : public CVisiteurHistoires {
public:
    explicit CCollecteurNomsCites(std::set<std::u16string>& cles) : m_cles(cles) {}

    void Parcourt(const CRacineHistoire& racine) {
        bParcourtTout(racine);
        // A field that nothing ends still names what its instruction names.
        for (const std::u16string& instruction : m_instructions.Ouvertes()) AjouteMots(instruction);
    }

private:
    bool bVisiteHistoire(const CRacineHistoire& racine) override {
        CCollecteurNomsCites(m_cles).Parcourt(racine);
        return true;
    }

    EVisite vDebutLien(IHyperlienDocument& lien) override {
        const STDescriptionLien description = CopieProprietesLien(lien);
        if (!description.bExterne) m_cles.insert(sCleDeSignet(description.destination.Vue()));
        return EVisite::Entre;
    }
    EVisite vCaractereChamp(ICaractereChamp& caractere) override {
        if (const std::optional<std::u16string> instruction = m_instructions.Caractere(caractere.genre))
            AjouteMots(*instruction);
        return EVisite::Entre;
    }
    EVisite vInstructionChamp(IInstructionChamp& instruction) override {
        const CXString texte = instruction.GetTexte();
        if (!m_instructions.bAjoute(texte.Vue())) AjouteMots(texte.Vue());
        return EVisite::Entre;
    }
    EVisite vDebutChampSimple(IChampSimple& champ) override {
        AjouteMots(champ.instruction.Vue());
        return EVisite::Entre;
    }

    /// Each field's instruction is read whole, as its update reads it: a field within it splits none of its words.
    void AjouteMots(std::u16string_view instruction) {
        for (const std::u16string_view mot : DecoupeSurSeparateurs(instruction, u" \t\r\n\"\\"))
            if (!mot.empty()) m_cles.insert(sCleDeSignet(mot));
    }

    CInstructionsOuvertes m_instructions;
    std::set<std::u16string>& m_cles;
};

/// The text and the attribute values of a part's XML, as a reader of the file reads them: references resolved. Texts
/// run on, as the pieces of an instruction do across runs, whatever the attributes of the runs between them; the values
/// are kept apart from them, each ending with a character that no name holds.
class CLecteurTextes final : public IRappelsXML {
public:
    explicit CLecteurTextes(std::string& texte) : m_texte(texte) {}

    void DebutElement(const STNomXML&) override {}
    void FinElement() override {}
    void DeclarationEspaceNoms(std::string_view, std::string_view) override {}
    void Attribut(const STNomXML&, std::string_view valeur) override {
        m_valeurs.append(valeur);
        m_valeurs += '\0';
    }
    void Caracteres(std::string_view texte) override { m_texte.append(texte); }
    void Erreur(std::string_view) override {}

    /// Adds the values after the texts.
    void Termine() {
        m_texte += '\0';
        m_texte += m_valeurs;
    }

private:
    std::string& m_texte;
    std::string m_valeurs;
};

/// Whether a content type is one of XML ("+xml", "/xml"), in any case of its letters and whatever parameters follow it.
/// A part of another, an embedded object say, is neither a note nor a comment, and may be large.
bool bTypeXML(std::string_view type) {
    type = type.substr(0, type.find(';'));
    type = type.substr(0, type.find_last_not_of(" \t") + 1);
    return sMinusculesASCII(type).ends_with("xml");
}

/// The texts, as bookmarks compare names, of the parts that the document relates to and keeps as the file gave them:
/// notes and comments among them, which no walk of the stories reaches, hold links and fields too.
std::vector<std::u16string> TextesDesPartiesGardees(IDocument& histoire) {
    CDocument* principal = histoire.pclGetDocumentPrincipal();
    const CPaquetDocx* paquet = principal ? principal->pclGetPaquet() : nullptr;
    const CPartieOOXML* document = paquet ? paquet->pclGetPartieDocument() : nullptr;
    const CPartieDocx_Relations* relations = document ? document->pclGetRelations() : nullptr;
    std::vector<std::u16string> textes;
    if (!relations) return textes;
    CXError erreur;
    const auto gestionnaire = piComposant<IGestionnaireXML>(&erreur);
    for (const CElementOPC_Relationship* relation : relations->Relations()) {
        const CPartieOOXML* partie = relation->pclGetCible();
        if (!partie || !partie->pclEn<CPartieDocx_autre>() || !bTypeXML(partie->sGetTypeContenu())) continue;
        const CXBuffer octets = partie->GetContenuBrut();
        const std::string_view xml(reinterpret_cast<const char*>(octets.data()), octets.size());
        std::string texte;
        CLecteurTextes lecteur(texte);
        const bool bLu = gestionnaire && bAnalyseXML(*gestionnaire, xml, lecteur);
        lecteur.Termine();
        // A part that the parser refuses is searched as it stands as well.
        if (!bLu) texte.append(xml);
        textes.push_back(sCleDeSignet(sDepuisUTF8(texte)));
    }
    return textes;
}

/// Whether such a part names the bookmark anywhere. A name that only looks like a reference keeps a bookmark that
/// could go, which loses nothing.
bool bNommeDansLesPartiesGardees(const std::vector<std::u16string>& textes, std::u16string_view signet) {
    const std::u16string cle = sCleDeSignet(signet);
    return std::ranges::any_of(textes,
                               [&](const std::u16string& texte) { return texte.find(cle) != std::u16string::npos; });
}

}  // namespace

Insertion InsertionDeTableDesMatieres(int32_t niveaux) {
    NiveauxTOC inclus;
    for (size_t i = 0; i < inclus.size(); ++i) inclus[i] = std::cmp_less(i, niveaux);
    return InsertionDuChamp(sFormate(uR"(TOC \o "1-%d" \h \z \u)", niveaux), inclus);
}

Insertion InsertionDeTableDesMatieres(const CDocTableDesMatieresVM& reglages) {
    const CTableauCXString& styles = reglages.Niveaux();
    NiveauxTOC inclus;
    for (size_t i = 0; i < std::min(inclus.size(), styles.size()); ++i) inclus[i] = !styles[i].Vue().empty();
    return InsertionDuChamp(reglages.sConstruitCode(), inclus);
}

void SupprimeTableDesMatieres(const CPlageDocument& plage, CXError& erreur) {
    IDocument& histoire = *plage.piGetHistoire();
    const CVerrouEcritureDocument verrou(histoire);
    const uint32_t debut = plage.Etendue().debut;
    const std::optional<STChampSitue> table = TableDesMatieresDans(histoire, {debut, debut});
    if (!table) return erreur.SetErreur(EErreur::SommaireIntrouvable);
    CElementOOXML* controle = pclControleAutourDe(*table->debut);
    const bool bFait = controle ? bEnregistre<CCommandeSupprimeElement>(histoire, *controle)
                                : TexteRicheDe(histoire).bEnregistreCommande(*table->debut, table->etendue.debut,
                                                                             table->etendue.nLongueur());
    if (!bFait) bSignaleRefus(&histoire, erreur);
}

void MetAJourTablesDesMatieres(IDocument& histoire, std::optional<STEtendue> etendue, CXError& erreur) {
    const CVerrouEcritureDocument verrou(histoire);
    const ICaractereChamp* cible = nullptr;
    if (etendue) {
        const std::optional<STChampSitue> table = TableDesMatieresDans(histoire, *etendue);
        if (!table) return erreur.SetErreur(EErreur::SommaireIntrouvable);
        etendue = {std::min(etendue->debut, table->etendue.debut), std::max(etendue->fin, table->etendue.fin)};
        cible = table->debut->pclEnCaractereChamp();
    }
    // Asked for while a step is under way, the update is refused by the history: the caller is told so, rather than
    // answered as if the tables had been rebuilt.
    if (bSignaleRefus(&histoire, erreur)) return;
    const std::set<std::u16string> anciens = SignetsDesEntrees(histoire, cible, etendue);
    const CPorteeGroupe groupe(histoire);
    CTexteRiche& texte = TexteRicheDe(histoire);
    texte.FigeSaisie();
    MetAJour(histoire, etendue, kChampTableDesMatieres);

    // The new entries have bookmarks of their own. A table that was not rebuilt, a locked one say, still needs its,
    // which its page references find whatever the case of their letters, and so do the links and references that
    // stand elsewhere.
    std::set<std::u16string> utiles;
    const CDocument* principal = histoire.pclGetDocumentPrincipal();
    CCollecteurNomsCites(utiles).Parcourt(principal ? principal->pclGetRacine() : histoire.pclGetRacine());
    const std::vector<std::u16string> gardees = TextesDesPartiesGardees(histoire);
    for (const std::u16string& signet : anciens) {
        if (!utiles.contains(sCleDeSignet(signet)) && !bNommeDansLesPartiesGardees(gardees, signet))
            texte.bSupprimeSignet(signet);
    }
}

void MetAJourAutresChamps(IDocument& histoire, std::optional<STEtendue> etendue, CXError& erreur) {
    const CVerrouEcritureDocument verrou(histoire);
    if (bSignaleRefus(&histoire, erreur)) return;
    const CPorteeGroupe groupe(histoire);
    MetAJour(histoire, etendue, ~uint32_t{kChampTableDesMatieres});
}

}  // namespace zo
