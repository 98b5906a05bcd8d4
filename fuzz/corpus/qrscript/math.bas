Function fact(n)
  If n <= 1 Then fact = 1 Else fact = n * fact(n - 1)
End Function
Function main()
  main = fact(10) & " " & Sqr(2) & " " & Round(2.5) & " " & Int(-1.5) & " " & 7 \ 2 & " " & &HFF
End Function
