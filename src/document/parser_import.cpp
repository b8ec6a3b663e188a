// document/parser_import.cpp: turns what the parser reads into paragraphs and runs.
#include "document/parser_import.h"

#include <new>

#include "abi/host_parser.h"
#include "module/boundary.h"
#include "module/components.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/body/story.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/properties/run_properties.h"
#include "runtime/errors/error.h"
#include "runtime/files/file_utils.h"
#include "runtime/text/encoding.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

/// Writes after the one paragraph of a new body. The host's parser calls it: what fails is raised by `Termine`, once
/// the parser has returned.
class CCibleCorps final : public ICibleParseur {
public:
    explicit CCibleCorps(CConteneurOOXML& corps)
        : m_corps(corps), m_pParagraphe(corps.pclChercheEnfant<CElementW_p>()) {}

    void vAjouteTexte(std::u16string_view texte, STStyleAnalyse style) noexcept override {
        m_echec([&] { AjouteTexte(texte, style); });
    }
    void vNouveauParagraphe() noexcept override {
        m_echec([&] { NouveauParagraphe(); });
    }
    void Termine() const { m_echec.Termine(); }

private:
    void AjouteTexte(std::u16string_view texte, STStyleAnalyse style) {
        CElementW_r& run = m_pParagraphe->AjouteEnFin(std::make_unique<CElementW_r>());
        if (style != STStyleAnalyse{}) run.Assure(run.proprietes);
        if (style.bGras) run.SetGras(true);
        if (style.bItalique) run.SetItalique(true);
        if (style.bSouligne) run.SetSoulignement(ESoulignement::Simple);

        // The text reads as it will once saved and read again: XML holds neither the other control characters, nor
        // U+FFFE and U+FFFF, nor half of a surrogate pair.
        std::u16string mots;
        const auto AjouteMots = [&] {
            if (!mots.empty()) mots = sTenuParFichier(mots);
            if (!mots.empty()) run.AjouteEnFin(std::make_unique<CElementW_t>(std::exchange(mots, {})));
        };
        for (const char16_t c : texte) {
            if (c == u'\t' || c == u'\n') AjouteMots();
            if (c == u'\t') run.AjouteEnFin(std::make_unique<CElementW_tabCaractere>());
            if (c == u'\n') run.AjouteEnFin(std::make_unique<CElementW_br>());
            if (c >= u' ') mots += c;
        }
        AjouteMots();
    }

    void NouveauParagraphe() {
        const size_t suivant = m_corps.nIndiceElementTableau(m_pParagraphe) + 1;
        m_pParagraphe = &m_corps.InsereElementTableau(suivant, std::make_unique<CElementW_p>());
    }

    CConteneurOOXML& m_corps;
    CElementW_p* m_pParagraphe;
    CEchecDiffere m_echec;
};

bool bAnalyse(CPaquetDocx& paquet, std::string_view octets, CXError& erreur) {
    const Ref<IFabriqueParseur> fabrique = piComposant<IFabriqueParseur>(&erreur);
    // The host's parser answers none, or fails with the error, when memory runs out: that is thrown, never taken for a
    // text that it cannot read.
    const Ref<IParseur> parseur = fabrique ? fabrique->vpiCreeParseur() : nullptr;
    if (fabrique && !parseur) throw std::bad_alloc();
    if (!parseur || !paquet.bNouveau(erreur)) return false;
    // A text that memory runs out for, part way, is thrown away as one that the parser refuses.
    try {
        CCibleCorps cible(paquet.piGetConteneurHistoire()->Blocs());
        const bool bLu = parseur->vbAnalyse(octets, cible, erreur);
        cible.Termine();
        if (bLu) return true;
        if (erreur.eGetCode() == EErreur::MemoireInsuffisante) throw std::bad_alloc();
    } catch (...) {
        paquet.Reinitialise();
        throw;
    }
    paquet.Reinitialise();
    return false;
}

}  // namespace

bool ChargeDocumentFichier(CPaquetDocx& paquet, std::u16string_view chemin, CXError& erreur) {
    CXBuffer octets;
    if (bLitFichierEntier(octets, chemin, &erreur)) return bAnalyse(paquet, EnTexte(octets), erreur);
    erreur.PrefixeMessageRessource(EMessage::DocumentNonLu, chemin);
    erreur.SetNiveau(ENiveauErreur::Avertissement);
    return false;
}

bool ChargeDocumentTexte(CPaquetDocx& paquet, std::string_view texte, CXError& erreur) {
    return bEstRTF(texte) && bAnalyse(paquet, texte, erreur);
}

}  // namespace zo
