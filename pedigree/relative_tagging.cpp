/*
 * Folds each subject's relatives into a running result, then tags the animals of a finished set
 * and words the counts. Add must be called once per subject, since the first call seeds the sets
 * that later calls compare with.
 */
#include "pedigree/relative_tagging.h"

#include "store/registers/record_register.h"

void CRelativesCombiner::Add(const CRecordBitset& relatives)
{
    const bool first = m_nSubjects++ == 0;
    switch (m_nWhich) {
    case TagSharedByTwoOrMore:
        if (first) {
            m_union.CopyFrom(relatives);
        } else {
            // The overlap is taken before the union grows, or all of this subject's relatives
            // would count as shared. Sets {1,2}, {2,3} and {3,4} give {2}, then {2,3}.
            CRecordBitset shared(m_union);
            shared.IntersectWith(relatives);
            m_result.UnionWith(shared);
            m_union.UnionWith(relatives);
        }
        break;
    case TagSharedByAll:
        if (first)
            m_result.CopyFrom(relatives);
        else
            m_result.IntersectWith(relatives);
        break;
    default:
        m_result.UnionWith(relatives);
        break;
    }
}

TagCounts TagRecordSet(CRecordRegister& reg, CRecordBitset& set)
{
    TagCounts counts;
    for (LONG n = set.FindNext(0); n >= 0 && n < CRecordBitset::kNumberCount; n = set.FindNext(n + 1)) {
        // Numbers without a record are neither tagged nor counted.
        if (!reg.IsAllocated(n))
            continue;
        if (reg.m_tagged.IsSet(n)) {
            ++counts.already;
        } else {
            reg.SetTagged(n, TRUE);
            ++counts.added;
        }
    }
    return counts;
}

CString FormatTaggedSummary(const TagCounts& counts, const char* singular, const char* plural)
{
    const LONG total = counts.added + counts.already;
    CString text;
    text.Format("%ld %s tagged.", long(total), total == 1 ? singular : plural);
    if (counts.already > 0)
        text.AppendFormat(" (%ld were already tagged; %ld new).", long(counts.already), long(counts.added));
    return text;
}
