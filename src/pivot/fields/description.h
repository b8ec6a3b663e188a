// pivot/fields/description.h: the level that is an item of a source, with its links to the levels around it.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "abi/pivot/database.h"
#include "abi/pivot/fields.h"
#include "pivot/fields/level.h"

namespace zo {

enum class EModeValidation {
    Souple = 0,
    RubriqueRequise = 1,
    RubriqueLibre = 2,  ///< A source that the database does not check may lack the item.
};

class CDescriptionChampTCD final : public CNiveauTCD {
public:
    std::u16string source, rubrique, libelle;
    std::u16string rubriqueCle;      ///< By which the previous level's source is reached.
    std::u16string rubriqueLiaison;  ///< By which the next level's source reaches this one.
    int32_t indice = IRubriqueHote::kSansIndice;
    EJointure jointure = EJointure::Automatique;
    ETypeRubrique type = ETypeRubrique::Inconnu;
    CAppelProcedure procedureCle, procedureSelection;

    /// Reads "source.item:type[index].link.key.caption", cut at ";" for a source of the language. Null for a path that
    /// lacks one of its first three parts.
    static std::unique_ptr<CDescriptionChampTCD> pclCreeDescriptionChamp(std::u16string_view chemin);

    /// Asks the database for the item, its type and how it sorts.
    bool bValideDescription(IAccesDonneesHote& acces, IContexteHote* hote, EModeValidation mode, CXError& erreur);

    /// The source as the host resolved it at the last validation, or as it is named when it has not been resolved
    /// since it was named.
    const std::u16string& sSourceEffective() const { return m_sSourceResolue.empty() ? source : m_sSourceResolue; }
    void OublieSourceResolue() { m_sSourceResolue.clear(); }
    /// A level that shows nothing of its own stands for its key.
    const std::u16string& sRubriqueEffective() const {
        return rubrique.empty() && libelle.empty() ? rubriqueCle : rubrique;
    }
    ETypeRubrique eTypeLiaison() const { return m_eTypeLiaison; }
    /// Null until it is validated, and again once it names another source or item, or a validation finds none.
    IRubriqueHote* piRubrique() const { return m_piRubrique.get(); }
    void OublieRubrique() { m_piRubrique = nullptr; }
    bool bCompareParLaBase() const { return !m_bComparaisonGenerique; }
    /// Whether this level is read from the record of `precedente`, the description before it: the same source, and the
    /// key item the previous link item, whatever the case of either name, as the database names them and the query
    /// joins them. The answer is kept with the names it was given for, so the facts after the first ask no host.
    bool bMemeEnregistrementQue(const CDescriptionChampTCD& precedente) const;

    /// Its value in the source's current record.
    bool bLitValeur(CValeurVM& valeur) const { return m_piRubrique && m_piRubrique->vbLitValeur(valeur, indice); }
    int32_t nCompareParLaBase(IAccesDonneesHote* acces, const CValeurVM& a, const CValeurVM& b) const;

    EGenreNiveau nGetGenre() const override { return EGenreNiveau::Description; }
    CDescriptionChampTCD* pclCommeDescription() override { return this; }
    CDescriptionChampTCD& Description() override { return *this; }
    ENiveauDate eNiveauDate() const override { return bEstTypeDate(type) ? ENiveauDate::Jour : ENiveauDate::Aucun; }
    std::u16string Formate(const CValeurVM& membre, IServiceFormat* format) override;
    bool bEgal(const CNiveauTCD& autre) const override;
    void Ecrit(CFluxMemoire& flux) const override;
    bool bLit(CFluxMemoire& flux) override;
    /// The join mode.
    void ReprendNonStocke(const CNiveauTCD& modele) override;

private:
    /// Reads into this level, which is a new one: `bLit` reads apart and then takes it whole.
    bool bLitNouveau(CFluxMemoire& flux);
    /// Replaces a member by the caption item of its record.
    bool bLitLibelle(IAccesDonneesHote& acces, CValeurVM& valeur) const;

    std::u16string m_sSourceResolue;
    ETypeRubrique m_eTypeLiaison = ETypeRubrique::Inconnu;
    bool m_bComparaisonGenerique = true;
    Ref<IRubriqueHote> m_piRubrique;
    struct STMemeEnregistrement {
        std::u16string source, cle, sourcePrecedente, liaisonPrecedente;
        bool bMeme;
    };
    mutable std::optional<STMemeEnregistrement> m_memeEnregistrement;
};

/// A cheap test that is true only of equal values, though not of all: copies of one value mostly pass it.
bool bMemeRepresentation(const CValeurVM& a, const CValeurVM& b);
/// What a copy of `valeur` gives. A real without flags, as most sums are, is made from its number alone, without the
/// copy through its type.
CValeurVM CopieValeur(const CValeurVM& valeur);
/// The same copy, made in `cible`: a real is written there, without a value made on the way and moved in.
void CopieValeurVers(const CValeurVM& valeur, CValeurVM& cible);
/// The VM's order, in which a value that it cannot compare equals any other; ASCII keys are compared without asking it.
int32_t nCompareGenerique(const CValeurVM& a, const CValeurVM& b);
/// The order that `nCompareGenerique` gives two 8-bit texts, from their bytes alone; nothing when the byte at which
/// they part is past ASCII, which leaves it to the VM.
std::optional<int32_t> nCompareOctetsASCII(std::string_view a, std::string_view b);

#pragma pack(push, 4)

/// The first bytes of an 8-bit text that begins with ASCII characters, kept beside the text: they order most pairs of
/// such texts as `nCompareGenerique` does, without reading either. Packed, since every member of a tree keeps one
/// beside its value, whose alignment is 4.
struct STApercuTexte {
    static constexpr uint32_t kAucun = UINT32_MAX;
    static constexpr size_t kOctets = sizeof(uint64_t);

    uint64_t debut = 0;        ///< The first bytes, the first one highest, zeros past the end.
    uint32_t taille = kAucun;  ///< kAucun for any other value, which tells nothing.

    static STApercuTexte De(const CValeurVM& valeur);
};

#pragma pack(pop)

/// What `nCompareGenerique` answers for the texts of these glimpses, when they tell it.
inline std::optional<int32_t> nCompareApercus(const STApercuTexte& a, const STApercuTexte& b) {
    if (a.taille == STApercuTexte::kAucun || b.taille == STApercuTexte::kAucun) return std::nullopt;
    if (a.debut != b.debut) return a.debut < b.debut ? -1 : 1;
    if (a.taille <= STApercuTexte::kOctets && b.taille <= STApercuTexte::kOctets) return 0;
    return std::nullopt;
}

/// Whether the value's type is one of the numbers, the truth value aside.
inline bool bEstNombre(const CValeurVM& valeur) {
    return valeur.Type() >= ETypeVM::Naturel8 && valeur.Type() <= ETypeVM::EntierSysteme;
}

inline bool bEstEntier(const CValeurVM& valeur) {
    return (valeur.Type() >= ETypeVM::Naturel8 && valeur.Type() <= ETypeVM::Entier64) ||
           valeur.Type() == ETypeVM::Identifiant;
}

}  // namespace zo
