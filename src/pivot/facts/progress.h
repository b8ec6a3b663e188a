// pivot/facts/progress.h: tells the control how far a computation has come, ten times a second at most.
#pragma once

#include "pivot/facts/reader.h"

namespace zo {

class CSuiviProgressionTCD {
public:
    /// Without `progression` it does nothing. The reader is open.
    CSuiviProgressionTCD(ILecteurTableFait& lecteur, IProgressionTCD* progression);

    /// False, with its error, when the control cancels.
    bool bContinue(int64_t lignes, CXError& erreur) { return !m_piProgression || bSignale(lignes, erreur); }

private:
    bool bSignale(int64_t lignes, CXError& erreur);
    double dPourcentage(int64_t lignes) const;
    /// A number that grows with the key.
    double dEnNombre(const CValeurVM& cle) const;

    ILecteurTableFait& m_lecteur;
    IProgressionTCD* m_piProgression;
    STBornesProgression m_bornes;
    uint64_t m_nDernierSignal;
    int32_t m_nPourcentage = 0;
};

}  // namespace zo
