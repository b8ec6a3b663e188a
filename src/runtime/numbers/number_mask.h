// runtime/numbers/number_mask.h: writes numbers and amounts under a display mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/numbers/locale_source.h"
#include "runtime/numbers/mask_sections.h"
#include "runtime/numbers/system_masks.h"

namespace zo {

/// A mask has up to three sections, "positive;negative;zero", in which:
///
///     9      is a digit, padded with zeros behind the number      $       is the currency symbol
///     0      is a digit, padded with zeros in front of it         %       makes the number a percentage
///     space  (or ".") is the group separator                      + -     mark the sign's place
///     ,      is the decimal separator                             ( )     around a section, show a negative number
///     [Red]  gives the section a colour                           $$ %% -- \%   are the characters themselves
///
/// The keywords "NumSystemMask", "MoneySystemMask", "MoneySystemMask$", "Bitcoin$", "Exposant" and "DiskSize" stand for
/// whole masks.
class CMasqueNumerique {
public:
    using Texte = std::u16string_view;
    /// Gives the text that stands for a number which does not fit.
    using RappelDepassement = std::function<std::u16string(uint32_t drapeaux)>;

    // Flags of `SetSourceLocale`; either takes the source's money settings.
    static constexpr uint32_t kSourceMonnaieSansSymbole = 1;
    static constexpr uint32_t kSourceMonnaie = 2;

    /// `chiffresEntiers` is the width of the system masks.
    explicit CMasqueNumerique(Texte masque = {}, int32_t chiffresEntiers = kChiffresParDefaut);

    void SetMasque(Texte masque);
    /// A keyword has been replaced by what it stands for.
    const std::u16string& sGetMasque() const { return m_sMasque; }
    bool bEstVide() const { return m_sMasque.empty(); }

    /// No source, and no switch of the process, replaces them afterwards.
    void FixeSeparateurs(char16_t groupe, char16_t decimal);
    void SetSourceLocale(Ref<ISourceLocale> source, uint32_t drapeaux = 0);
    void SetRappelDepassement(RappelDepassement rappel) { m_rappelDepassement = std::move(rappel); }

    /// `nombre` is plain decimal text; `drapeaux` go to the overflow callback.
    std::u16string sFormateNombre(Texte nombre, uint32_t drapeaux = 0) const;
    /// The mask under which an edit control lets the number be typed.
    std::u16string sGetMasqueSaisie() const;
    std::u16string ConstruitMasqueSysteme(int32_t chiffresEntiers, bool bMonnaie, bool bAvecSymbole) const;

    /// Section `n`, without its colour; nothing when there are fewer. Those past the third are the overflow text.
    std::optional<std::u16string> sSection(size_t n, CCouleur* pCouleur = nullptr) const;
    std::u16string sSectionPourValeur(Texte nombre, CCouleur* pCouleur = nullptr) const;

    bool bASections() const { return m_sMasque.find(u';') != Texte::npos; }
    bool bNegatifEntreParentheses() const { return bEstEntreParentheses(sSectionNegative()); }
    bool bEstPourcentage() const;
    bool bEstDiskSize() const;
    bool bEstMasqueSigne() const;

private:
    enum class EGenre { Libre, NombreSysteme, MonnaieSansSymbole, MonnaieSysteme, Bitcoin, Exposant };

    void DeveloppeMotCle();
    void PrendSymbolesDeLaSource(uint32_t drapeaux);
    STSymbolesMasque Symboles() const;
    std::u16string sSectionNegative() const { return *sSection(bASections() ? 1 : 0); }
    std::u16string sDepassement(uint32_t drapeaux) const;

    std::u16string m_sMasque;
    EGenre m_genre = EGenre::Libre;
    int32_t m_nChiffresEntiers;
    STSymbolesMasque m_symboles;
    bool m_bSeparateursFixes = false;
    Ref<ISourceLocale> m_source;
    RappelDepassement m_rappelDepassement;
};

/// "12 bytes", "1,50 KB". `unites` are up to six names separated by ";"; empty for the module's own.
std::u16string FormateTailleDisque(double octets, char16_t separateurDecimal, std::u16string_view unites = {});

}  // namespace zo
