/*
 * The identifiers of the resources the driver loads by id. A language module given to
 * spSetLanguage holds each of them (the host developer's kit ships this file as
 * include/Corvane32Resources.h). Resource scripts include it, so only preprocessor
 * definitions here, and C89 comments for the hosts that include it.
 */
#ifndef CORVANE32_RESOURCES_H
#define CORVANE32_RESOURCES_H

/* Caption words of the message boxes. */
#define IDS_ERROR_WORD 23000
#define IDS_WARNING_WORD 23001

/* Messages shown by the driver, by id, in its error and warning boxes. */
#define IDS_NUMBER_OUT_OF_RANGE 23006
#define IDS_NUMBER_BELOW_32 23007
#define IDS_NUMBER_ABOVE_0 23008
#define IDS_SET_XLAV_PLATE 23010
#define IDS_SET_LAV_PLATE 23011
#define IDS_SET_MAV_PLATE 23012
#define IDS_CALIBRATE_FIRST 23023
#define IDS_CALIBRATE_ANEW 23045
#define IDS_BAD_WHITE_TILE 23071
#define IDS_FLASH_FAILURE 23075
#define IDS_CANT_OPEN_WHITE_FILE 23077

/* Labels, values and file-dialog texts. */
#define IDS_CUTOFF_LABEL 24010
#define IDS_CUTOFF_NONE 24011
#define IDS_CUTOFF_FL400 24012
#define IDS_CUTOFF_FL420 24013
#define IDS_CUTOFF_FL460 24014
#define IDS_UV_LABEL 24020
#define IDS_APERTURE_LABEL 24030
#define IDS_APERTURE_USAV 24031
#define IDS_APERTURE_SAV 24032
#define IDS_APERTURE_LAV 24033
#define IDS_APERTURE_XLAV 24034
#define IDS_APERTURE_NORMAL 24035
#define IDS_APERTURE_TOTAL_TRANSM 24037
#define IDS_APERTURE_XUSAV 24038
#define IDS_APERTURE_MAV 24039
#define IDS_SPECULAR_LABEL 24050
#define IDS_SPECULAR_INCL 24051
#define IDS_SPECULAR_EXCL 24052
#define IDS_SPECULAR_UNKNOWN 24057
#define IDS_FLASHES_LABEL 24061
#define IDS_DIFFERENCE_HEADING 24084
#define IDS_CONTROL_MEASUREMENT_HEADING 24085
#define IDS_CALIBRATION_CONDITION_LABEL 24086
#define IDS_CALIBRATION_TIME_LABEL 24087
#define IDS_INSTRUMENT_SERIAL_HEADING 24088
#define IDS_ABSOLUTE_WHITE_HEADING 24089
#define IDS_REPORT_DATE_PATTERN 24090
#define IDS_MANUFACTURER 24093
#define IDS_CANT_OPEN_WHITE_FILES 24094
#define IDS_WHITE_FILES_FILTER 24095
#define IDS_WHITE_FILE_FILTER_SINGLE 24096
#define IDS_LOADING_WHITE_VALUES 24097

/* Dialog 26010, the control measurement, and its controls. */
#define IDD_CONTROL_MEASUREMENT 26010
#define IDC_CONTROL_PRINT 23168
#define IDC_CONTROL_FRAME 23136

/* Dialog 26015, the absolute white values, and its controls. Its 40 edits are */
/* 23360 + 10 i, for 360 + 10 i nm. */
#define IDD_ABSOLUTE_WHITE 26015
#define IDC_ABSWHITE_SPECULAR_GROUP 23373
#define IDC_ABSWHITE_INCLUDED 23371
#define IDC_ABSWHITE_EXCLUDED 23372
#define IDC_ABSWHITE_DEFAULT 23777
#define IDC_ABSWHITE_ICON_FRAME 23160

/* Dialog 26024, the UV content, and dialog 26008, the cut-off filter: the same two radios. */
#define IDD_UV_FILTER 26024
#define IDD_CUTOFF 26008
#define IDC_UV_EXCLUDED 23381
#define IDC_UV_INCLUDED 23382
#define IDC_CUTOFF_GROUP 23159

/* Dialog 26029, the aperture. Its template has no mode radios; the ids are the */
/* measurement modes' all the same. */
#define IDD_APERTURE 26029
#define IDC_APERTURE_XLAV 23147
#define IDC_APERTURE_MAV 23149
#define IDC_APERTURE_LAV 23150
#define IDC_MODE_REFLECTANCE 23704
#define IDC_MODE_TOTAL_TRANSMISSION 23705
#define IDC_MODE_REGULAR_TRANSMISSION 23706

/* Dialog 26009, the specular component. */
#define IDD_SPECULAR 26009
#define IDC_SPECULAR_INCLUDED 23711
#define IDC_SPECULAR_EXCLUDED 23712

/* Dialog 26016, the calibration conditions. The aperture, measurement mode, specular and UV */
/* radios carry the ids of the option dialogs' radios. */
#define IDD_CALIBRATION_CONDITIONS 26016
#define IDC_CALIB_MODE_GROUP 23713
#define IDC_CALIB_UV_GROUP 23159
#define IDC_CALIB_ABS_WHITE 23778
#define IDC_CALIB_GLOSS_TABLE 23780
#define IDC_CALIB_INTERVAL 23164
#define IDC_CALIB_ICON_FRAME 23160
#define IDC_CALIB_FIRMWARE 23169
#define IDC_CALIB_CONDITION_LABEL 23173
#define IDC_CALIB_TIME_LABEL 23172
#define IDC_CALIB_CONDITIONS 23174
#define IDC_CALIB_TIME 23178
#define IDC_CALIB_CONDITIONS_SPARE 23175
#define IDC_CALIB_TIME_SPARE 23179
#define IDC_CALIB_SPARE_1 23176
#define IDC_CALIB_SPARE_2 23177
#define IDC_CALIB_SPARE_3 23180
#define IDC_CALIB_SPARE_4 23181
#define IDC_CALIB_TRANSMISSION_INCLUDED 23709
#define IDC_CALIB_TRANSMISSION_EXCLUDED 23710
#define IDC_CALIB_GLOSS_GROUP 23714
#define IDC_CALIB_SPECULAR_GROUP 23715

/* The tile prompts of a calibration: Ready (IDOK) or Cancel (IDCANCEL). */
#define IDD_PROMPT_BLACK 26006
#define IDD_PROMPT_BLACK_TRANSMISSION 26007
#define IDD_PROMPT_WHITE 26001
#define IDD_PROMPT_WHITE_TRANSMISSION 26004
#define IDD_PROMPT_GREEN 26101

/* Icons, by name. */
#define IDI_CORVANE2 "CORVANE2"
#define IDI_BLACKCARD "BLACKCARD"
#define IDI_BLACKICON "BLACKICON"
#define IDI_GREENICON "GREENICON"
#define IDI_WHITEICON "WHITEICON"

#endif /* CORVANE32_RESOURCES_H */
