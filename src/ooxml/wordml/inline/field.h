// ooxml/wordml/inline/field.h: the elements of complex and of simple fields.
#pragma once

#include <optional>
#include <vector>

#include "ooxml/tree/container.h"
#include "ooxml/wordml/inline/run_content.h"

namespace zo {

enum class EGenreCaractereChamp : uint32_t { Aucun = 0, Debut = 1, Separateur = 2, Fin = 3 };

class CElementW_r;

/// What a field character and a simple field have in common.
class CElementChamp : public CConteneurOOXML, public INoeudDocument {
public:
    std::optional<bool> verrou;
    std::optional<bool> perime;

    bool bVerrouille() const { return verrou.value_or(false); }
    /// Null outside a paragraph.
    IParagrapheDocument* pclGetParagraphe();

    INoeudDocument* pclGetInterfaceModele() final { return this; }

protected:
    explicit CElementChamp(ETypeElement type) : CConteneurOOXML(type) {}
};

/// Also named `ICaractereChamp`. It keeps its last child (form data, say) as it was read, and no unknown attribute.
class CElementW_fldChar final : public CElementDecrit<CElementW_fldChar, ETypeElement::W_fldChar, CElementChamp> {
public:
    static const STSchema kSchema;

    explicit CElementW_fldChar(EGenreCaractereChamp genreCaractere = EGenreCaractereChamp::Aucun)
        : genre(genreCaractere) {}

    /// Not changed once it is attached.
    EGenreCaractereChamp genre;

    EGenreCaractereChamp nGetGenre() const { return genre; }
    /// Inserts a separator just before this character: in its run when `debut` is there too, else in a run of its own.
    Ref<IRestauration> pclInsereSeparateur(const ICaractereChamp* debut);

    ICaractereChamp* pclEnCaractereChamp() override { return this; }
    void vLitAttributs(const STNomLu& nom, std::string_view valeur) override;
    void vAjouteEnfant(ElementPossede enfant) override;
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override { return visiteur.nCaractereChamp(*this); }

private:
    uint32_t vnCalculeLongueur() const override { return genre == EGenreCaractereChamp::Fin; }
};

/// Also named `IInstructionChamp`: one piece of a complex field's instruction. It covers no position.
class CElementW_instrText final : public CElementDecrit<CElementW_instrText, ETypeElement::W_instrText, IEditionRun> {
public:
    CXString GetTexte() const { return m_sTexte; }
    void vSetTexte(CXString texte) { m_sTexte = std::move(texte); }

    IInstructionChamp* pclEnInstructionChamp() override { return this; }
    void vAjouteTexte(std::string_view texte) override;
    void vEcrit(CContexteEcritureXML& contexte) const override { EcritTexteDeRun(contexte, m_sTexte); }
    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override { return visiteur.nInstructionChamp(*this); }

private:
    CXString m_sTexte;
};

/// Also named `IChampSimple`. Its list holds its result.
class CElementW_fldSimple final
    : public CElementDecrit<CElementW_fldSimple, ETypeElement::W_fldSimple, CElementChamp, CFormatCaractereElement> {
public:
    static const STSchema kSchema;

    CXString instruction;

    /// The format that the result inherits.
    IFormatCaractereResolu* pclGetFormatCaractere() { return this; }
    /// Walks the result, without the field's own events.
    EVisite nVisiteContenu(IVisiteurDocument& visiteur) { return vnVisiteEnfantsModele2(visiteur); }
    /// The runs of the result, in their order: also those that a link or a wrapper in it holds.
    std::vector<CElementW_r*> RunsDuResultat() const;
    /// The first of those, whose format the result shows; null when the result holds no run.
    CElementW_r* pclPremierRunDuResultat() const;
    /// Gives each run of the result properties of its own; null when all have some.
    Ref<IRestauration> pclAssureProprietesRun();

    EVisite vnVisiteModele2(IVisiteurDocument& visiteur) override;
    /// Tracked changes in the result are accepted, as in a paragraph.
    void vAjouteEnfant(ElementPossede enfant) override;

private:
    uint32_t vnCalculeLongueur() const override { return CConteneurOOXML::vnCalculeLongueur() + 1; }
};

}  // namespace zo
