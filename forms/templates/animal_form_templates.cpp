// The animal record type's inbreeding analyses, the last rows of its built-in form
// templates. Each definition is a document form definition text written out in pieces of
// at most 1,024 characters (the split points mean nothing): one text box each, filling the
// printable page, whose text lists the values of the computed field InbreedingCoefficient
// (variant, generations[, method]) under labels of its own.
#include "forms/templates/form_templates.h"

namespace {

// The numbers inside a definition follow its text, so a change to a label or field must carry them
// along. In the 8 G row 1002 is the count of characters from {T35} to the end of the closing
// InbreedingCoefficient field, a line end counting as two; 1030 is 28 more, and 1133 is 103 more
// again. The 16 G row writes 16 for 8 in thirteen places, which makes the text thirteen characters
// longer, and the numbers become 1015, 1043 and 1146. The other rows keep the same steps of 28 and
// 103.
const FormTemplateRow kAnimalTemplateRows[] = {
    {"Inbreeding Analysis - Coefficient To 8 G",
     "Inbreeding Analysis - Coefficient To 8 G",
     {
         "a6,1,6,118,2:1,1133,ba1,1,aa28,1,16,1,2:0,4:1,0,2:1,0,3:1,4,2,2:4,1,2:0,9,2:2,7,1,hDefault"
         "-Portraitt0cntafatf100%1-0 in0 infa2,2:1,d0720%Defaultff1sa3,1,88,1030,aa15,1,4,0,1,2:9,2:"
         "6,2:0,2:1,0,7,9,bText1p0:aa0 inp0:aa0 inap100%ap100%ttDefaulta2,2:1,d0a7,1,1002,7,4:1,c{T3"
         "5}[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n"
         "[e,{b+}[mSuffix]:{t}{b-}%,[m<Suffix>]]\r\n"
         "[e,{b+}[mFull Title]:{t}{b-}%,[m<FullTitle>]]\r\n"
         "\r\n"
         "{b+}[mMax generations]:{t}{b-}8\r\n"
         "[e,{b+}[mInbreeding Coefficient(F)]:{t}{b-}%,[m<InbreedingCoefficient,0,8>]]\r\n"
         "[e,{b+}[mRate of inbreeding]:{t}{b-}%,[m<InbreedingCoefficient,10,8>]]\r\n"
         "[e,{b+}[mLoss of heterozygosity]:{t}{b-}%,[m<InbreedingCoefficient,11,8>]]\r\n"
         "[e,{b+}[mGenerations found]:{t}{b-}%,[m<InbreedingCoefficient,1,8>]]\r\n"
         "[e,{b+}[mFull generations found]:{t}{b-}%,[m<InbreedingCoefficient,2,8>]]\r\n"
         "[e,{b+}[mTheoretical max. ancestors]:{t}{b-}%,[m<InbreedingCoefficient,3,8>]]\r\n"
         "[e,{b+}[mTotal ancestors found]:{t}{b-}%,[m<InbreedingCoefficient,4,8>]]\r\n"
         "[e,{b+}[mUnique ancestors]:{t}{b-}%,[m<InbreedingCoefficient,5,8>]]\r\n"
         "[",
         "e,{b+}[mCommon ancestors]:{t}{b-}%,[m<InbreedingCoefficient,6,8>]]\r\n"
         "[e,{b+}[mDuplicate ancestors]:{t}{b-}%,[m<InbreedingCoefficient,7,8>]]\r\n"
         "[e,{b+}[mCPU time to calculate F]:{t}{b-}%,[m<InbreedingCoefficient,8,8>]]\r\n"
         "\r\n"
         "<InbreedingCoefficient,9,8>Default06tf",
     },
     kInbreedingAnalysisCategory,
     0,
     0},
    {"Inbreeding Analysis - Coefficient To 16 G",
     "Inbreeding Analysis - Coefficient To 16 G",
     {
         "a6,1,6,118,2:1,1146,ba1,1,aa28,1,16,1,2:0,4:1,0,2:1,0,3:1,4,2,2:4,1,2:0,9,2:2,7,1,hDefault"
         "-Portraitt0cntafatf100%1-0 in0 infa2,2:1,d0720%Defaultff1sa3,1,88,1043,aa15,1,4,0,1,2:9,2:"
         "6,2:0,2:1,0,7,9,bText1p0:aa0 inp0:aa0 inap100%ap100%ttDefaulta2,2:1,d0a7,1,1015,7,4:1,c{T3"
         "5}[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n"
         "[e,{b+}[mSuffix]:{t}{b-}%,[m<Suffix>]]\r\n"
         "[e,{b+}[mFull Title]:{t}{b-}%,[m<FullTitle>]]\r\n"
         "\r\n"
         "{b+}[mMax generations]:{t}{b-}16\r\n"
         "[e,{b+}[mInbreeding Coefficient(F)]:{t}{b-}%,[m<InbreedingCoefficient,0,16>]]\r\n"
         "[e,{b+}[mRate of inbreeding]:{t}{b-}%,[m<InbreedingCoefficient,10,16>]]\r\n"
         "[e,{b+}[mLoss of heterozygosity]:{t}{b-}%,[m<InbreedingCoefficient,11,16>]]\r\n"
         "[e,{b+}[mGenerations found]:{t}{b-}%,[m<InbreedingCoefficient,1,16>]]\r\n"
         "[e,{b+}[mFull generations found]:{t}{b-}%,[m<InbreedingCoefficient,2,16>]]\r\n"
         "[e,{b+}[mTheoretical max. ancestors]:{t}{b-}%,[m<InbreedingCoefficient,3,16>]]\r\n"
         "[e,{b+}[mTotal ancestors found]:{t}{b-}%,[m<InbreedingCoefficient,4,16>]]\r\n"
         "[e,{b+}[mUnique ancestors]:{t}{b-}%,[m<InbreedingCoefficient,5",
         ",16>]]\r\n"
         "[e,{b+}[mCommon ancestors]:{t}{b-}%,[m<InbreedingCoefficient,6,16>]]\r\n"
         "[e,{b+}[mDuplicate ancestors]:{t}{b-}%,[m<InbreedingCoefficient,7,16>]]\r\n"
         "[e,{b+}[mCPU time to calculate F]:{t}{b-}%,[m<InbreedingCoefficient,8,16>]]\r\n"
         "\r\n"
         "<InbreedingCoefficient,9,16>Default06tf",
     },
     kInbreedingAnalysisCategory,
     0,
     0},
    {"Inbreeding Analysis - Coefficient To 24 G",
     "Inbreeding Analysis - Coefficient To 24 G",
     {
         "a6,1,6,118,2:1,1146,ba1,1,aa28,1,16,1,2:0,4:1,0,2:1,0,3:1,4,2,2:4,1,2:0,9,2:2,7,1,hDefault"
         "-Portraitt0cntafatf100%1-0 in0 infa2,2:1,d0720%Defaultff1sa3,1,88,1043,aa15,1,4,0,1,2:9,2:"
         "6,2:0,2:1,0,7,9,bText1p0:aa0 inp0:aa0 inap100%ap100%ttDefaulta2,2:1,d0a7,1,1015,7,4:1,c{T3"
         "5}[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n"
         "[e,{b+}[mSuffix]:{t}{b-}%,[m<Suffix>]]\r\n"
         "[e,{b+}[mFull Title]:{t}{b-}%,[m<FullTitle>]]\r\n"
         "\r\n"
         "{b+}[mMax generations]:{t}{b-}24\r\n"
         "[e,{b+}[mInbreeding Coefficient(F)]:{t}{b-}%,[m<InbreedingCoefficient,0,24>]]\r\n"
         "[e,{b+}[mRate of inbreeding]:{t}{b-}%,[m<InbreedingCoefficient,10,24>]]\r\n"
         "[e,{b+}[mLoss of heterozygosity]:{t}{b-}%,[m<InbreedingCoefficient,11,24>]]\r\n"
         "[e,{b+}[mGenerations found]:{t}{b-}%,[m<InbreedingCoefficient,1,24>]]\r\n"
         "[e,{b+}[mFull generations found]:{t}{b-}%,[m<InbreedingCoefficient,2,24>]]\r\n"
         "[e,{b+}[mTheoretical max. ancestors]:{t}{b-}%,[m<InbreedingCoefficient,3,24>]]\r\n"
         "[e,{b+}[mTotal ancestors found]:{t}{b-}%,[m<InbreedingCoefficient,4,24>]]\r\n"
         "[e,{b+}[mUnique ancestors]:{t}{b-}%,[m<InbreedingCoefficient,5",
         ",24>]]\r\n"
         "[e,{b+}[mCommon ancestors]:{t}{b-}%,[m<InbreedingCoefficient,6,24>]]\r\n"
         "[e,{b+}[mDuplicate ancestors]:{t}{b-}%,[m<InbreedingCoefficient,7,24>]]\r\n"
         "[e,{b+}[mCPU time to calculate F]:{t}{b-}%,[m<InbreedingCoefficient,8,24>]]\r\n"
         "\r\n"
         "<InbreedingCoefficient,9,24>Default06tf",
     },
     kInbreedingAnalysisCategory,
     0,
     0},
    {"Inbreeding Analysis - Coefficient To 32 G",
     "Inbreeding Analysis - Coefficient To 32 G",
     {
         "a6,1,6,118,2:1,1146,ba1,1,aa28,1,16,1,2:0,4:1,0,2:1,0,3:1,4,2,2:4,1,2:0,9,2:2,7,1,hDefault"
         "-Portraitt0cntafatf100%1-0 in0 infa2,2:1,d0720%Defaultff1sa3,1,88,1043,aa15,1,4,0,1,2:9,2:"
         "6,2:0,2:1,0,7,9,bText1p0:aa0 inp0:aa0 inap100%ap100%ttDefaulta2,2:1,d0a7,1,1015,7,4:1,c{T3"
         "5}[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n"
         "[e,{b+}[mSuffix]:{t}{b-}%,[m<Suffix>]]\r\n"
         "[e,{b+}[mFull Title]:{t}{b-}%,[m<FullTitle>]]\r\n"
         "\r\n"
         "{b+}[mMax generations]:{t}{b-}32\r\n"
         "[e,{b+}[mInbreeding Coefficient(F)]:{t}{b-}%,[m<InbreedingCoefficient,0,32>]]\r\n"
         "[e,{b+}[mRate of inbreeding]:{t}{b-}%,[m<InbreedingCoefficient,10,32>]]\r\n"
         "[e,{b+}[mLoss of heterozygosity]:{t}{b-}%,[m<InbreedingCoefficient,11,32>]]\r\n"
         "[e,{b+}[mGenerations found]:{t}{b-}%,[m<InbreedingCoefficient,1,32>]]\r\n"
         "[e,{b+}[mFull generations found]:{t}{b-}%,[m<InbreedingCoefficient,2,32>]]\r\n"
         "[e,{b+}[mTheoretical max. ancestors]:{t}{b-}%,[m<InbreedingCoefficient,3,32>]]\r\n"
         "[e,{b+}[mTotal ancestors found]:{t}{b-}%,[m<InbreedingCoefficient,4,32>]]\r\n"
         "[e,{b+}[mUnique ancestors]:{t}{b-}%,[m<InbreedingCoefficient,5",
         ",32>]]\r\n"
         "[e,{b+}[mCommon ancestors]:{t}{b-}%,[m<InbreedingCoefficient,6,32>]]\r\n"
         "[e,{b+}[mDuplicate ancestors]:{t}{b-}%,[m<InbreedingCoefficient,7,32>]]\r\n"
         "[e,{b+}[mCPU time to calculate F]:{t}{b-}%,[m<InbreedingCoefficient,8,32>]]\r\n"
         "\r\n"
         "<InbreedingCoefficient,9,32>Default06tf",
     },
     kInbreedingAnalysisCategory,
     0,
     0},
    {"Inbreeding Analysis - Coefficients To 8 16 24 32 G",
     "Inbreeding Analysis - Coefficients To 8 16 24 32 G",
     {
         "a6,1,6,118,2:1,2093,ba1,1,aa28,1,16,1,2:0,4:1,0,2:1,0,3:1,4,2,2:4,1,2:0,9,2:2,7,1,hDefault"
         "-Portraitt0cntafatf100%1-0 in0 infa2,2:1,d0720%Defaultff1sa3,1,88,1990,aa15,1,4,0,1,2:9,2:"
         "6,2:0,2:1,0,7,9,bText1p0:aa0 inp0:aa0 inap100%ap100%ttDefaulta2,2:1,d0a7,1,1962,7,4:1,c{T3"
         "5}[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n"
         "[e,{b+}[mSuffix]:{t}{b-}%,[m<Suffix>]]\r\n"
         "[e,{b+}[mFull Title]:{t}{b-}%,[m<FullTitle>]]\r\n"
         "\r\n"
         "{T35,52,71,90}{b+}[mMax generations]:{t}8{t}16{t}24{t}32{b-}\r\n"
         "{b+}[mInbreeding Coefficient(F)]:{b-}{t}<InbreedingCoefficient,0,8>{t}<InbreedingCoefficie"
         "nt,0,16>{t}<InbreedingCoefficient,0,24>{t}<InbreedingCoefficient,0,32>\r\n"
         "{b+}[mRate of inbreeding]:{b-}{t}<InbreedingCoefficient,10,8>{t}<InbreedingCoefficient,10,"
         "16>{t}<InbreedingCoefficient,10,24>{t}<InbreedingCoefficient,10,32>\r\n"
         "{b+}[mLoss of heterozygosity]:{b-}{t}<InbreedingCoefficient,11,8>{t}<InbreedingCoefficient"
         ",11,16>{t}<InbreedingCoefficient,11,24>{t}<InbreedingCoefficient,11,32>\r\n"
         "{b+}[mGenerations found]:{b-}{t}<InbreedingCoefficient,1,8>{t}<InbreedingCoeffici",
         "ent,1,16>{t}<InbreedingCoefficient,1,24>{t}<InbreedingCoefficient,1,32>\r\n"
         "{b+}[mFull generations found]:{b-}{t}<InbreedingCoefficient,2,8>{t}<InbreedingCoefficient,"
         "2,16>{t}<InbreedingCoefficient,2,24>{t}<InbreedingCoefficient,2,32>\r\n"
         "{b+}[mTheoretical max. ancestors]:{b-}{t}<InbreedingCoefficient,3,8>{t}<InbreedingCoeffici"
         "ent,3,16>{t}<InbreedingCoefficient,3,24>{t}<InbreedingCoefficient,3,32>\r\n"
         "{b+}[mTotal ancestors found]:{b-}{t}<InbreedingCoefficient,4,8>{t}<InbreedingCoefficient,4"
         ",16>{t}<InbreedingCoefficient,4,24>{t}<InbreedingCoefficient,4,32>\r\n"
         "{b+}[mUnique ancestors]:{b-}{t}<InbreedingCoefficient,5,8>{t}<InbreedingCoefficient,5,16>{"
         "t}<InbreedingCoefficient,5,24>{t}<InbreedingCoefficient,5,32>\r\n"
         "{b+}[mCommon ancestors]:{b-}{t}<InbreedingCoefficient,6,8>{t}<InbreedingCoefficient,6,16>{"
         "t}<InbreedingCoefficient,6,24>{t}<InbreedingCoefficient,6,32>\r\n"
         "{b+}[mDuplicate ancestors]:{b-}{t}<InbreedingCoefficient,7,8>{t}<InbreedingCoefficient,7,1"
         "6>{t}<InbreedingCoefficient,7,24>{t}<InbreedingCoefficient,7,32>\r\n"
         "{b+}[mCPU",
         " time to calculate F]:{b-}{t}<InbreedingCoefficient,8,8>{t}<InbreedingCoefficient,8,16>{t}"
         "<InbreedingCoefficient,8,24>{t}<InbreedingCoefficient,8,32>\r\n"
         "\r\n"
         "<InbreedingCoefficient,9,32>Default06tf",
     },
     kInbreedingAnalysisCategory,
     0,
     0},
    {"Inbreeding Analysis - Optimization Comparison 2 to 10 G",
     "Inbreeding Analysis - Optimization Comparison 2 to 10 G",
     {
         "a6,1,6,118,2:1,1663,ba1,1,aa28,1,16,1,2:0,4:1,0,2:1,0,3:1,4,2,2:4,1,2:0,9,2:2,7,1,hDefault"
         "-Portraitt0cntafatf100%1-0 in0 infa2,2:1,d0720%Defaultff1sa3,1,88,1560,aa15,1,4,0,1,2:9,2:"
         "6,2:0,2:1,0,7,9,bText1p0:aa0 inp0:aa0 inap100%ap100%ttDefaulta2,2:1,d0a7,1,1532,7,4:1,c{T3"
         "5}[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n"
         "[e,{b+}[mSuffix]:{t}{b-}%,[m<Suffix>]]\r\n"
         "[e,{b+}[mFull Title]:{t}{b-}%,[m<FullTitle>]]\r\n"
         "\r\n"
         "{T8,28,48,68}{b+}{t}F%{t}F%{t}F%{t}F%\r\n"
         "{t}Strict+{t}Strict+{t}Relaxed+{t}Relaxed+\r\n"
         "{t}Minimum{t}Maximum{t}Prefer{t}Prefer\r\n"
         "[mGenerations]{t}CmnAnc F%{t}CmnAnc F%{t}Max F%{t}Max Speed{b-}\r\n"
         "2{t}<InbreedingCoefficient,0,2,1>{t}<InbreedingCoefficient,0,2,2>{t}<InbreedingCoefficient"
         ",0,2,3>{t}<InbreedingCoefficient,0,2,4>\r\n"
         "3{t}<InbreedingCoefficient,0,3,1>{t}<InbreedingCoefficient,0,3,2>{t}<InbreedingCoefficient"
         ",0,3,3>{t}<InbreedingCoefficient,0,3,4>\r\n"
         "4{t}<InbreedingCoefficient,0,4,1>{t}<InbreedingCoefficient,0,4,2>{t}<InbreedingCoefficient"
         ",0,4,3>{t}<InbreedingCoefficient,0,4,4>\r\n"
         "5{t}<InbreedingCoefficient,0,5,1>{t}<Inbreedin",
         "gCoefficient,0,5,2>{t}<InbreedingCoefficient,0,5,3>{t}<InbreedingCoefficient,0,5,4>\r\n"
         "6{t}<InbreedingCoefficient,0,6,1>{t}<InbreedingCoefficient,0,6,2>{t}<InbreedingCoefficient"
         ",0,6,3>{t}<InbreedingCoefficient,0,6,4>\r\n"
         "7{t}<InbreedingCoefficient,0,7,1>{t}<InbreedingCoefficient,0,7,2>{t}<InbreedingCoefficient"
         ",0,7,3>{t}<InbreedingCoefficient,0,7,4>\r\n"
         "8{t}<InbreedingCoefficient,0,8,1>{t}<InbreedingCoefficient,0,8,2>{t}<InbreedingCoefficient"
         ",0,8,3>{t}<InbreedingCoefficient,0,8,4>\r\n"
         "9{t}<InbreedingCoefficient,0,9,1>{t}<InbreedingCoefficient,0,9,2>{t}<InbreedingCoefficient"
         ",0,9,3>{t}<InbreedingCoefficient,0,9,4>\r\n"
         "10{t}<InbreedingCoefficient,0,10,1>{t}<InbreedingCoefficient,0,10,2>{t}<InbreedingCoeffici"
         "ent,0,10,3>{t}<InbreedingCoefficient,0,10,4>\r\n"
         "\r\n"
         "<InbreedingCoefficient,9,10>Default06tf",
     },
     kInbreedingAnalysisCategory,
     0,
     0},
    {"Inbreeding Analysis - Optimization Comparison 2 to 16 G",
     "Inbreeding Analysis - Optimization Comparison 2 to 16 G",
     {
         "a6,1,6,118,2:1,2479,ba1,1,aa28,1,16,1,2:0,4:1,0,2:1,0,3:1,4,2,2:4,1,2:0,9,2:2,7,1,hDefault"
         "-Portraitt0cntafatf100%1-0 in0 infa2,2:1,d0720%Defaultff1sa3,1,88,2376,aa15,1,4,0,1,2:9,2:"
         "6,2:0,2:1,0,7,9,bText1p0:aa0 inp0:aa0 inap100%ap100%ttDefaulta2,2:1,d0a7,1,2348,7,4:1,c{T3"
         "5}[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n"
         "[e,{b+}[mSuffix]:{t}{b-}%,[m<Suffix>]]\r\n"
         "[e,{b+}[mFull Title]:{t}{b-}%,[m<FullTitle>]]\r\n"
         "\r\n"
         "{T8,28,48,68}{b+}{t}F%{t}F%{t}F%{t}F%\r\n"
         "{t}Strict+{t}Strict+{t}Relaxed+{t}Relaxed+\r\n"
         "{t}Minimum{t}Maximum{t}Prefer{t}Prefer\r\n"
         "[mGenerations]{t}CmnAnc F%{t}CmnAnc F%{t}Max F%{t}Max Speed{b-}\r\n"
         "2{t}<InbreedingCoefficient,0,2,1>{t}<InbreedingCoefficient,0,2,2>{t}<InbreedingCoefficient"
         ",0,2,3>{t}<InbreedingCoefficient,0,2,4>\r\n"
         "3{t}<InbreedingCoefficient,0,3,1>{t}<InbreedingCoefficient,0,3,2>{t}<InbreedingCoefficient"
         ",0,3,3>{t}<InbreedingCoefficient,0,3,4>\r\n"
         "4{t}<InbreedingCoefficient,0,4,1>{t}<InbreedingCoefficient,0,4,2>{t}<InbreedingCoefficient"
         ",0,4,3>{t}<InbreedingCoefficient,0,4,4>\r\n"
         "5{t}<InbreedingCoefficient,0,5,1>{t}<Inbreedin",
         "gCoefficient,0,5,2>{t}<InbreedingCoefficient,0,5,3>{t}<InbreedingCoefficient,0,5,4>\r\n"
         "6{t}<InbreedingCoefficient,0,6,1>{t}<InbreedingCoefficient,0,6,2>{t}<InbreedingCoefficient"
         ",0,6,3>{t}<InbreedingCoefficient,0,6,4>\r\n"
         "7{t}<InbreedingCoefficient,0,7,1>{t}<InbreedingCoefficient,0,7,2>{t}<InbreedingCoefficient"
         ",0,7,3>{t}<InbreedingCoefficient,0,7,4>\r\n"
         "8{t}<InbreedingCoefficient,0,8,1>{t}<InbreedingCoefficient,0,8,2>{t}<InbreedingCoefficient"
         ",0,8,3>{t}<InbreedingCoefficient,0,8,4>\r\n"
         "9{t}<InbreedingCoefficient,0,9,1>{t}<InbreedingCoefficient,0,9,2>{t}<InbreedingCoefficient"
         ",0,9,3>{t}<InbreedingCoefficient,0,9,4>\r\n"
         "10{t}<InbreedingCoefficient,0,10,1>{t}<InbreedingCoefficient,0,10,2>{t}<InbreedingCoeffici"
         "ent,0,10,3>{t}<InbreedingCoefficient,0,10,4>\r\n"
         "11{t}<InbreedingCoefficient,0,11,1>{t}<InbreedingCoefficient,0,11,2>{t}<InbreedingCoeffici"
         "ent,0,11,3>{t}<InbreedingCoefficient,0,11,4>\r\n"
         "12{t}<InbreedingCoefficient,0,12,1>{t}<InbreedingCoefficient,0,12,2>{t}<InbreedingCoeffici"
         "ent,0,12,3>{t}<InbreedingCoefficient,0,12,4>\r\n"
         "13{t}<I",
         "nbreedingCoefficient,0,13,1>{t}<InbreedingCoefficient,0,13,2>{t}<InbreedingCoefficient,0,1"
         "3,3>{t}<InbreedingCoefficient,0,13,4>\r\n"
         "14{t}<InbreedingCoefficient,0,14,1>{t}<InbreedingCoefficient,0,14,2>{t}<InbreedingCoeffici"
         "ent,0,14,3>{t}<InbreedingCoefficient,0,14,4>\r\n"
         "15{t}<InbreedingCoefficient,0,15,1>{t}<InbreedingCoefficient,0,15,2>{t}<InbreedingCoeffici"
         "ent,0,15,3>{t}<InbreedingCoefficient,0,15,4>\r\n"
         "16{t}<InbreedingCoefficient,0,16,1>{t}<InbreedingCoefficient,0,16,2>{t}<InbreedingCoeffici"
         "ent,0,16,3>{t}<InbreedingCoefficient,0,16,4>\r\n"
         "\r\n"
         "<InbreedingCoefficient,9,16>Default06tf",
     },
     kInbreedingAnalysisCategory,
     0,
     0},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 10 G",
     "Inbreeding Analysis - Rate Of Inbreeding 2 to 10 G",
     {
         "a6,1,6,118,2:1,1337,ba1,1,aa28,1,16,1,2:0,4:1,0,2:1,0,3:1,4,2,2:4,1,2:0,9,2:2,7,1,hDefault"
         "-Portraitt0cntafatf100%1-0 in0 infa2,2:1,d0720%Defaultff1sa3,1,88,1234,aa15,1,4,0,1,2:9,2:"
         "6,2:0,2:1,0,7,9,bText1p0:aa0 inp0:aa0 inap100%ap100%ttDefaulta2,2:1,d0a7,1,1206,7,4:1,c{T3"
         "5}[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n"
         "[e,{b+}[mSuffix]:{t}{b-}%,[m<Suffix>]]\r\n"
         "[e,{b+}[mFull Title]:{t}{b-}%,[m<FullTitle>]]\r\n"
         "\r\n"
         "{T15,35,53}{b+}[mGenerations]{t}[mInbreeding Coefficient(F)]{t}[mRate of inbreeding]{t}[mL"
         "oss of heterozygosity]{b-}\r\n"
         "2{t}<InbreedingCoefficient,0,2>{t}<InbreedingCoefficient,10,2>{t}<InbreedingCoefficient,11"
         ",2>\r\n"
         "3{t}<InbreedingCoefficient,0,3>{t}<InbreedingCoefficient,10,3>{t}<InbreedingCoefficient,11"
         ",3>\r\n"
         "4{t}<InbreedingCoefficient,0,4>{t}<InbreedingCoefficient,10,4>{t}<InbreedingCoefficient,11"
         ",4>\r\n"
         "5{t}<InbreedingCoefficient,0,5>{t}<InbreedingCoefficient,10,5>{t}<InbreedingCoefficient,11"
         ",5>\r\n"
         "6{t}<InbreedingCoefficient,0,6>{t}<InbreedingCoefficient,10,6>{t}<InbreedingCoefficient,11"
         ",6>\r\n"
         "7{t}<InbreedingCoefficient,0,7>{t}",
         "<InbreedingCoefficient,10,7>{t}<InbreedingCoefficient,11,7>\r\n"
         "8{t}<InbreedingCoefficient,0,8>{t}<InbreedingCoefficient,10,8>{t}<InbreedingCoefficient,11"
         ",8>\r\n"
         "9{t}<InbreedingCoefficient,0,9>{t}<InbreedingCoefficient,10,9>{t}<InbreedingCoefficient,11"
         ",9>\r\n"
         "10{t}<InbreedingCoefficient,0,10>{t}<InbreedingCoefficient,10,10>{t}<InbreedingCoefficient"
         ",11,10>\r\n"
         "\r\n"
         "{T20}[e,{b+}[mMax LOH]:{t}{b-}%,[m<InbreedingCoefficient,13,10>]]\r\n"
         "\r\n"
         "<InbreedingCoefficient,9,10>Default06tf",
     },
     kInbreedingAnalysisCategory,
     0,
     0},
    {"Inbreeding Analysis - Rate Of Inbreeding 2 to 16 G",
     "Inbreeding Analysis - Rate Of Inbreeding 2 to 16 G",
     {
         "a6,1,6,118,2:1,1931,ba1,1,aa28,1,16,1,2:0,4:1,0,2:1,0,3:1,4,2,2:4,1,2:0,9,2:2,7,1,hDefault"
         "-Portraitt0cntafatf100%1-0 in0 infa2,2:1,d0720%Defaultff1sa3,1,88,1828,aa15,1,4,0,1,2:9,2:"
         "6,2:0,2:1,0,7,9,bText1p0:aa0 inp0:aa0 inap100%ap100%ttDefaulta2,2:1,d0a7,1,1800,7,4:1,c{T3"
         "5}[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n"
         "[e,{b+}[mSuffix]:{t}{b-}%,[m<Suffix>]]\r\n"
         "[e,{b+}[mFull Title]:{t}{b-}%,[m<FullTitle>]]\r\n"
         "\r\n"
         "{T15,35,53}{b+}[mGenerations]{t}[mInbreeding Coefficient(F)]{t}[mRate of inbreeding]{t}[mL"
         "oss of heterozygosity]{b-}\r\n"
         "2{t}<InbreedingCoefficient,0,2>{t}<InbreedingCoefficient,10,2>{t}<InbreedingCoefficient,11"
         ",2>\r\n"
         "3{t}<InbreedingCoefficient,0,3>{t}<InbreedingCoefficient,10,3>{t}<InbreedingCoefficient,11"
         ",3>\r\n"
         "4{t}<InbreedingCoefficient,0,4>{t}<InbreedingCoefficient,10,4>{t}<InbreedingCoefficient,11"
         ",4>\r\n"
         "5{t}<InbreedingCoefficient,0,5>{t}<InbreedingCoefficient,10,5>{t}<InbreedingCoefficient,11"
         ",5>\r\n"
         "6{t}<InbreedingCoefficient,0,6>{t}<InbreedingCoefficient,10,6>{t}<InbreedingCoefficient,11"
         ",6>\r\n"
         "7{t}<InbreedingCoefficient,0,7>{t}",
         "<InbreedingCoefficient,10,7>{t}<InbreedingCoefficient,11,7>\r\n"
         "8{t}<InbreedingCoefficient,0,8>{t}<InbreedingCoefficient,10,8>{t}<InbreedingCoefficient,11"
         ",8>\r\n"
         "9{t}<InbreedingCoefficient,0,9>{t}<InbreedingCoefficient,10,9>{t}<InbreedingCoefficient,11"
         ",9>\r\n"
         "10{t}<InbreedingCoefficient,0,10>{t}<InbreedingCoefficient,10,10>{t}<InbreedingCoefficient"
         ",11,10>\r\n"
         "11{t}<InbreedingCoefficient,0,11>{t}<InbreedingCoefficient,10,11>{t}<InbreedingCoefficient"
         ",11,11>\r\n"
         "12{t}<InbreedingCoefficient,0,12>{t}<InbreedingCoefficient,10,12>{t}<InbreedingCoefficient"
         ",11,12>\r\n"
         "13{t}<InbreedingCoefficient,0,13>{t}<InbreedingCoefficient,10,13>{t}<InbreedingCoefficient"
         ",11,13>\r\n"
         "14{t}<InbreedingCoefficient,0,14>{t}<InbreedingCoefficient,10,14>{t}<InbreedingCoefficient"
         ",11,14>\r\n"
         "15{t}<InbreedingCoefficient,0,15>{t}<InbreedingCoefficient,10,15>{t}<InbreedingCoefficient"
         ",11,15>\r\n"
         "16{t}<InbreedingCoefficient,0,16>{t}<InbreedingCoefficient,10,16>{t}<InbreedingCoefficient"
         ",11,16>\r\n"
         "\r\n"
         "{T20}[e,{b+}[mMax LOH]:{t}{b-}%,[m<InbreedingCoefficient,13,16>]]\r\n"
         "\r\n"
         "<Inbreedi",
         "ngCoefficient,9,16>Default06tf",
     },
     kInbreedingAnalysisCategory,
     0,
     0},
};

} // namespace

// Gives read access to the rows in table order without copying them. A row's pieces have to be
// joined with nothing between them, since a piece may end inside a word: the 2 to 10 G comparison
// breaks "InbreedingCoefficient" after "Inbreedin". In the table, neighbouring literals merge and
// only a comma begins the next piece. Every definition closes with variant 9 for the largest
// number of generations in its row, such as 32 in the row for 8, 16, 24 and 32; a method from 1 to
// 4 is given only in the two comparison rows, one per column.
std::span<const FormTemplateRow> GetAnimalInbreedingAnalysisRows()
{
    // The span takes its length from the array, so a row added to the table is included without a
    // count to keep up, and the present nine rows give a size of 9. It owns nothing, but the array
    // lasts as long as the program, so the caller may keep the span.
    return kAnimalTemplateRows;
}
