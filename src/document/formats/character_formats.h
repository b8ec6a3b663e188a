// document/formats/character_formats.h: the character format of one owner, whose changes are steps of the history.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "document/formats/format_target.h"
#include "runtime/values/value.h"

namespace zo {

/// The properties that the language sees, in the order of its members.
inline constexpr std::array kProprietesMiseEnForme{
    EProprieteCaractere::Gras,
    EProprieteCaractere::PoliceAscii,
    EProprieteCaractere::Taille,
    EProprieteCaractere::Italique,
    EProprieteCaractere::Couleur,
    EProprieteCaractere::Soulignement,
    EProprieteCaractere::CouleurSoulignement,
    EProprieteCaractere::Surlignage,
    EProprieteCaractere::PositionVerticale,
    EProprieteCaractere::Barre,
};

/// Every operation takes the lock that it needs.
class CMiseEnFormeDoc : public CObjetRefCompte<> {
public:
    /// Why a property has no value.
    enum class EAbsence { SansCible, NonDefinie, Melee };

    /// Null for a format that is in no document.
    virtual IDocument* piGetHistoire() const { return nullptr; }
    /// The value in force.
    virtual std::optional<ValeurCaractere> vLit(EProprieteCaractere propriete) const = 0;
    virtual void vModifie(EProprieteCaractere propriete, const ValeurCaractere& valeur) = 0;
    /// Whether the value is in force wherever `vModifie` writes it.
    virtual bool vbEnVigueur(EProprieteCaractere propriete, const ValeurCaractere& valeur) const {
        return vLit(propriete) == valeur;
    }
    virtual void vAppliqueFormat(const CMiseEnFormeCaractere& format) = 0;
    /// Runs `edition`, changes made one after another, as a whole where no history groups them.
    virtual void vEnUneFois(const std::function<void()>& edition) { edition(); }

    /// For a caret, whose format applies to what is typed next: its position, and the format that it has there.
    virtual std::optional<uint32_t> vnGetPositionAttente() const { return std::nullopt; }
    virtual CMiseEnFormeCaractere vGetFormatPosition() const { return {}; }

    /// One of `kProprietesMiseEnForme`, or the number or text that stands for its absence.
    CValeurVM GetValeurPropriete(EProprieteCaractere propriete) const;
    /// Why a property that this format cannot read has no value; also once its document has let go of it.
    virtual EAbsence veGetAbsence() const { return EAbsence::SansCible; }
};

/// One of `kProprietesMiseEnForme` as a value of the VM: an integer, except for the font and the size.
CValeurVM EnValeurVM(const ValeurCaractere& valeur);
CValeurVM ValeurAbsente(EProprieteCaractere propriete, CMiseEnFormeDoc::EAbsence absence);
ValeurCaractere DepuisValeurVM(EProprieteCaractere propriete, const CValeurVM& valeur);
/// Whether it is what a free format answers for a property that was never set.
bool bEstNonDefinie(EProprieteCaractere propriete, const CValeurVM& valeur);

/// Belongs to nothing, and holds only what it has been given.
class CMiseEnFormeDocLibre final : public CMiseEnFormeDoc {
public:
    std::optional<ValeurCaractere> vLit(EProprieteCaractere propriete) const override {
        return m_valeurs[nRangDe(propriete)];
    }
    void vModifie(EProprieteCaractere propriete, const ValeurCaractere& valeur) override {
        m_valeurs[nRangDe(propriete)] = valeur;
    }
    void vAppliqueFormat(const CMiseEnFormeCaractere& format) override;
    EAbsence veGetAbsence() const override { return EAbsence::NonDefinie; }

private:
    std::array<std::optional<ValeurCaractere>, kProprietesCaractere.size()> m_valeurs;
};

/// Of a paragraph's mark, a style or a list level. A value that is in force already is not written.
class CMiseEnFormeDocFormat final : public CMiseEnFormeDoc {
public:
    explicit CMiseEnFormeDocFormat(CCibleFormat cible) : m_cible(std::move(cible)) {}

    IDocument* piGetHistoire() const override { return m_cible.piGetHistoire(); }
    std::optional<ValeurCaractere> vLit(EProprieteCaractere propriete) const override;
    void vModifie(EProprieteCaractere propriete, const ValeurCaractere& valeur) override;
    /// As `vModifie` compares: a font in force but for blanks at its ends counts, unless it is a list level's.
    bool vbEnVigueur(EProprieteCaractere propriete, const ValeurCaractere& valeur) const override;
    void vAppliqueFormat(const CMiseEnFormeCaractere& format) override;
    void vEnUneFois(const std::function<void()>& edition) override { m_cible.EnUneFois(edition); }

private:
    const CCibleFormat m_cible;
};

/// Of a text or a field: run content, or a simple field. It reads the first of its elements, and always writes them
/// all.
class CMiseEnFormeDocElement final : public CMiseEnFormeDoc {
public:
    CMiseEnFormeDocElement(IDocument* histoire, const std::vector<CElementOOXML*>& elements);

    IDocument* piGetHistoire() const override { return m_cibles.empty() ? nullptr : m_cibles.front().piGetHistoire(); }
    std::optional<ValeurCaractere> vLit(EProprieteCaractere propriete) const override;
    void vModifie(EProprieteCaractere propriete, const ValeurCaractere& valeur) override;
    /// In each of its elements, where the first is all that it reads.
    bool vbEnVigueur(EProprieteCaractere propriete, const ValeurCaractere& valeur) const override;
    void vAppliqueFormat(const CMiseEnFormeCaractere& format) override;

private:
    template <class Edition>
    void ModifieTous(const Edition& edition);

    std::vector<CCibleFormat> m_cibles;
};

}  // namespace zo
